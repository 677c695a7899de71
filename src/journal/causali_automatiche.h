// The automated causal schemes of a company (archive `ax`): named templates of a generic movement, each a
// description and 14 rows of account (named by its chart description), additional description and side. A
// scheme holds no amounts. The rules a scheme must meet before it is stored, its reading, storing and
// removal, and the list of the names.
#pragma once

#include "archive/archivio.h"
#include "archive/records/rec_ax.h"

#include <QString>
#include <QStringList>
#include <array>

namespace plimo {

enum class Sezione { Nessuna, Dare, Avere };

struct RigaSchema {
    QString conto;                 // chart description; empty: the row is not in use
    QString descrizioneAggiuntiva;
    Sezione sezione = Sezione::Nessuna;
};

struct SchemaCausale {
    static constexpr int Righe = RecAX::righe;
    static constexpr int LunghezzaNome = RecAX::lunghezzaChiave;
    QString nome;  // record name, at most LunghezzaNome (30) characters
    QString descrizione;
    std::array<RigaSchema, Righe> righe{};  // rows 0 to 13, each at its own position
};

// The stored side ("d", "a"; anything else: none) and back.
Sezione SezioneDaTesto(const QString& testo);
QString TestoSezione(Sezione sezione);

// The record and back: row i of the scheme is row i + 1 of the record.
SchemaCausale SchemaDaRecord(const QString& nome, const RecAX& record);
RecAX RecordDaSchema(const SchemaCausale& schema);

// Why a scheme cannot be stored: none, or the first rule it breaks.
enum class RifiutoSchema {
    Nessuno,
    SenzaNome,      // "NON E' STATA INSERITA LA CAUSALE"
    SenzaSezione,   // "NON E' STATA INSERITA LA SCELTA DARE/AVERE" (the first row with an account and no side)
    NessunDare,     // "NON E' STATA INSERITA NESSUNA VOCE IN DARE"
    NessunAvere,    // "NON E' STATA INSERITA NESSUNA VOCE IN AVERE"
};
struct ControlloSchema {
    RifiutoSchema rifiuto = RifiutoSchema::Nessuno;
    int riga = -1;  // SenzaSezione: the row
};
// The sides are counted over all 14 rows, with or without an account.
ControlloSchema ControllaSchema(const SchemaCausale& schema);
QString TestoRifiuto(RifiutoSchema rifiuto);

// Whether a row may name this chart entry (`ammesso`): the exact description of a sub-account, customer,
// supplier or agent. The failed read, for the window to report (the entry is refused then).
[[nodiscard]] ErroreArchivio ContoDelloSchema(const QString& descrizione, bool& ammesso);

// Reads the scheme `nome` (the archive is opened and closed here when it is not open); the failed opening or
// read as Errore.
EsitoRicerca LeggiSchema(const QString& nome, SchemaCausale& schema);
// Stores the scheme under its name, replacing one of the same name. Nothing, or the failure.
ErroreArchivio ScriviSchema(const SchemaCausale& schema);
// Removes the scheme `nome`; one already gone counts as removed. Nothing, or the failure.
ErroreArchivio EliminaSchema(const QString& nome);
// The names of every scheme, in name order; the failed read otherwise (the list holds the names read before it).
ErroreArchivio NomiSchemi(QStringList& nomi);

}  // namespace plimo
