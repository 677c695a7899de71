// The schema being edited: rows 1 to 999, each with its description (column A), its formula (column B) or up to
// 50 signed accounts of the chart, and the preview of those accounts (column C). The editing rules live here;
// the window shows the rows and says what each refusal means. Items are held by account number, with the
// description the chart gave them when they were chosen or loaded. QtCore only.
#pragma once

#include "reports/schema/formula_schema.h"

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace plimo {

inline constexpr int MaxVociRiga = 50;
inline constexpr int LunghezzaNomeSchema = 40;
inline constexpr int LarghezzaDescrizioneVoce = 30;

struct VoceSchema {
    QChar segno;          // '+' or '-'; null: no item
    QString conto;        // five-digit account number; empty for an account that left the chart
    QString descrizione;  // the account's description

    bool vuota() const { return segno.isNull(); }
    // "+ " and the description left-aligned in 30 characters (cut or padded).
    QString testo() const;
};

struct RigaEditorSchema {
    QString descrizione;
    QString formula;    // as typed; checked at the save
    std::array<VoceSchema, MaxVociRiga> voci;
    QString anteprima;  // column C

    int numeroVoci() const;
    bool vuota() const;
};

class EditorSchema {
public:
    EditorSchema();

    // Rows 1 to 999.
    RigaEditorSchema& riga(int n) { return righe_.at(size_t(n)); }
    const RigaEditorSchema& riga(int n) const { return righe_.at(size_t(n)); }
    void svuota();

    // The items of a row as its list shows them: the non-empty ones in order.
    std::vector<VoceSchema> vociMostrate(int riga) const;

    enum class EsitoVoce { Aggiunta, RigaConFormula, Troppe, GiaInserita };
    // Appends an account with its sign to the row's items (refused on a row whose formula shows text, on a
    // row already holding 50 items, for an account already there with either sign); the items are then
    // stored in list order and column C previews the first three.
    EsitoVoce aggiungiVoce(int riga, QChar segno, const QString& conto, const QString& descrizione);
    // Removes the `indice`-th item of the row's list (from 0); false when there is none.
    bool rimuoviVoce(int riga, int indice);

    // Inserts an empty row at `riga`, the rows below moving down and every formula's references following
    // them. False, changing nothing, when the row that would leave the schema (999) holds anything or a
    // formula would lose a reference.
    bool inserisciRiga(int riga);
    // Deletes row `riga`, the rows below moving up (row 999 becomes empty); a formula that named the deleted
    // row is left as "#RIF!" text, which the save refuses.
    void eliminaRiga(int riga);
    // The company header: four rows inserted at the top with the name, address, town and "P.IVA " + number.
    // False, changing nothing, when rows 996 to 999 are not all empty.
    bool intestazione(const QString& ragioneSociale, const QString& indirizzo, const QString& citta,
                      const QString& partitaIva);

    // The first row (1 to 999) whose formula is outside the grammar; 0 when every formula is sound.
    int rigaFormulaErrata() const;

private:
    void anteprimaBreve(int riga);

    std::vector<RigaEditorSchema> righe_;  // 0 and 1000 unused
};

// The name a typed name is stored under: its first 40 characters, trimmed.
QString NomeSchema(const QString& digitato);
// The record name of a schema row: the row in three digits followed by the name ("007BILANCIO").
QString NomeRecordSchema(int riga, const QString& nome);

// The text left in a formula whose reference was deleted with its row.
inline const QString FormulaRiferimentoPerso = QStringLiteral("#RIF!");

}  // namespace plimo
