// The journal revision: the list of the journal lines of a date range grouped by registration, optionally of
// one kind, and what "&Varia" does with the chosen registration by the kind of its first line - open the
// revision window of that kind, or, for the kinds that have none, ask and cancel it in place.
#pragma once

#include "archive/archivio.h"
#include "archive/records/rec_mc.h"
#include "journal/prima_riga.h"

#include <QString>
#include <vector>

namespace plimo {

// The filters of the list, in the order of their buttons: caption and the operation code a line must carry.
struct FiltroRevisione {
    const char* titolo;
    const char* codice;
};
inline constexpr const char* FiltroTutti = "tt";  // every line passes
inline constexpr FiltroRevisione FiltriRevisione[] = {
    {"Tutti", FiltroTutti},
    {"Fattura vendita", "fv"},
    {"Fattura acquisto", "fa"},
    {"Nota credito forn.", "ca"},
    {"Nota cred. cliente", "cv"},
    {"Incasso fattura", "if"},
    {"Pagamento fattura", "pf"},
    {"Corrispettivo", "co"},
    {"Mov. generico", "mg"},
};

// The heading above the list's columns.
inline constexpr const char* IntestazioneElencoRevisione =
    " Data  N. doc.          Data doc.  Descrizione mov.            Sottoconto                           Dare       Avere";

// One row of the list: a journal line, or the separator (one blank, no number) before each registration.
struct RigaElencoRevisione {
    QString testo;
    QString numeroRegistrazione;  // of the line's registration; empty for a separator
    bool separatore() const { return numeroRegistrazione.isEmpty(); }
};

// A journal line as the list shows it: registration day "dd/mm", document number (sales, receipts and
// collections without leading zeros), document date, description, the account's description, debit and
// credit ("1234,56", blank when 0), then the registration number. Every column keeps its width (a longer
// document number, description or account name is cut), so the amounts stand in line.
QString TestoRigaRevisione(const RecMC& riga, const QString& descrizioneConto);

// The lines the list takes after the first one read.
inline constexpr int RigheMassimeElencoRevisione = 10000;

// The journal lines dated from `dallaData` to `allaData` ("yyyymmdd", both included) whose operation code is
// `filtro` (FiltroTutti: every line), in the order of the date key, a separator before each registration but
// a first one whose first line stands exactly at `dallaData` (a line of that date without a document number).
// The list stops after `massimo` lines past that first one: `oltre` says whether lines of the range were left
// out. The failed read otherwise, with the rows read so far.
ErroreArchivio ElencoRevisione(const QString& dallaData, const QString& allaData, const QString& filtro,
                               std::vector<RigaElencoRevisione>& righe, bool& oltre,
                               int massimo = RigheMassimeElencoRevisione);

// The first journal line of registration `numero` (key 8): found, absent (removed meanwhile), or an error.
EsitoRicerca PrimaRigaRegistrazione(const QString& numero, PrimaRiga& prima);

// The rows a registration's window saved with it (its four columns as typed), in their order; the failed read
// otherwise.
ErroreArchivio RigheDaRivedere(const QString& numeroRegistrazione, std::vector<RigaSalvata>& righe);

// What "&Varia" does with a registration, by the code and origin of its first line.
// The cancellation in place: nothing, or the failure; `avviso` receives the notice to show after it.
using Annullamento = ErroreArchivio (*)(const QString& numeroRegistrazione, QString* avviso);
struct SmistamentoRevisione {
    const char* codice;      // operation code of the first line
    int origine;             // the origin it needs; -1: any (origin 1 is refused before the table)
    const char* finestra;    // the revision window (by its name in the window table), or nullptr
    Annullamento annulla;    // the cancellation in place, or nullptr
    const char* domanda;     // the question asked before the cancellation
    const char* titolo;      // its title
};

// The origin of the registrations written by the documents module: refused.
inline constexpr int OrigineEmissioneDocumenti = 1;

// The row of the table for a first line's code and origin; nullptr for a kind the revision does not serve.
const SmistamentoRevisione* SmistamentoDi(const QString& codice, int origine);

}  // namespace plimo
