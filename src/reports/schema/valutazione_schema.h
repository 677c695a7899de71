// The custom balance sheet: a schema's rows computed from the journal lines of a period (and, on request, of
// the whole previous year) and laid out on the sheet, schema row n on sheet row n. The period totals are kept
// in memory, each line added to its account and to the account's mastro and conto, and the chart is only
// read. Amounts are fixed point with four decimals (ten-thousandths of a euro). QtCore only; the reads run in
// the caller's read transaction.
#pragma once

#include "archive/archivio.h"
#include "archive/records/rec_mc.h"
#include "archive/records/rec_pc.h"
#include "common/report/compilazione_report.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

namespace plimo {

class FoglioDati;

// Debit minus credit per account number, rolled up to conto and mastro.
using TotaliPeriodo = QHash<QString, qint64>;

// Adds the lines of `mc` dated from `da` to `a` ("yyyymmdd", both included) and in year `anno` into `totali`,
// each under its account, its mastro and its conto as the chart `pc` gives them (a line whose account is not
// in the chart is skipped). A read error ends as Errore.
EsitoReport SommaPeriodo(Archivio<RecPC>& pc, Archivio<RecMC>& mc, const QString& da, const QString& a,
                         const QString& anno, TotaliPeriodo& totali, const ProgressoReport& progresso = {},
                         qint64* lette = nullptr);

struct RichiestaSchemaBilancio {
    QString nome;          // the schema, trimmed
    QString da, a;         // the period "yyyymmdd"
    QString anno;          // working year
    bool annoPrecedente = false;  // column C: the whole previous year (its chart and journal given)
    bool arrotonda = true;        // row amounts to whole euro, halves up
};

struct RigaSchemaValutata {
    bool presente = false;   // the schema has this row
    QString descrizione;
    QString formula;         // re-serialised; empty when the row has none
    QString formulaC;        // the same on column C
    qint64 importo = 0;      // column B
    qint64 importoPrecedente = 0;  // column C
};

struct SchemaValutato {
    std::vector<RigaSchemaValutata> righe = std::vector<RigaSchemaValutata>(1000);  // 1 to 999
    QStringList avvisi;      // warnings for the user, in order, shown once the reads are over
};

// Evaluates the schema (`cx`, `pc` and `mc` of the session open; with `annoPrecedente` also the previous
// year's chart and journal given). A read error ends as Errore; `progresso` may stop it.
EsitoReport ValutaSchema(const RichiestaSchemaBilancio& richiesta, Archivio<RecPC>* pcPrecedente,
                         Archivio<RecMC>* mcPrecedente, SchemaValutato& esito, const ProgressoReport& progresso = {});

// The chart and the journal of the previous year of the company in use, for column C: opened by `apri`, closed by
// `chiudi` and when it ends.
class AnnoPrecedenteSchema {
public:
    AnnoPrecedenteSchema() = default;
    AnnoPrecedenteSchema(const AnnoPrecedenteSchema&) = delete;
    AnnoPrecedenteSchema& operator=(const AnnoPrecedenteSchema&) = delete;
    ~AnnoPrecedenteSchema() { chiudi(); }

    // Success, or the failed opening with nothing left open.
    ErroreArchivio apri();
    void chiudi();
    // Null while not open.
    Archivio<RecPC>* pc() { return pc_.aperto() ? &pc_ : nullptr; }
    Archivio<RecMC>* mc() { return mc_.aperto() ? &mc_ : nullptr; }

    // Whether the previous year's archives are there: its control record opens.
    static bool disponibile();

private:
    Archivio<RecPC> pc_;
    Archivio<RecMC> mc_;
};

// Halves up to whole euro: 1.234,50 gives 1.235, -1.234,50 gives -1.234.
qint64 ArrotondaEuro(qint64 decimillesimi);

struct OpzioniFoglioSchema {
    QString intestazione;    // the sheet's name and title
    bool colonnaC = false;
    bool grassetto = true;   // formula rows in bold
    bool arrotonda = true;
};

// "BILANCIO Periodo dal 01-01-2024 al 31-12-2024" from the name and the dates as typed.
QString IntestazioneSchema(const QString& nome, const QString& dal, const QString& al);

// Writes the evaluated schema on the sheet: descriptions in column A, amounts or formulas in B (and C), formula
// rows in bold, the rows after the last used one deleted, number formats, fitted widths.
void ScriviFoglioSchema(FoglioDati& foglio, const OpzioniFoglioSchema& opzioni, const SchemaValutato& schema);

}  // namespace plimo
