// The general journal print: every journal line of a date range of the working year, two printed lines each
// with a running line number that goes on from the last final print, a dashed line before each registration,
// optional page numbering, and at the end the year's debit and credit totals up to the last date (the lines
// before the range included). A final print leaves its marks in the counters "giornale" (last line number,
// last date) and "paggiorn" (last page), written only once the user has confirmed the paper.
#pragma once

#include "common/report/compilazione_report.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace plimo {

class DocumentoReport;

struct OpzioniGiornale {
    QString dalla;              // "yyyymmdd"
    QString alla;               // "yyyymmdd"
    qint32 primoNumero = 1;     // running number of the first line printed
    bool intestazione = true;   // the company's name, address, town and VAT number in the heading
    bool numeraPagine = false;  // page number at the end of the company line
    bool annoNumero = false;    // ... as year "/" number
    qint32 primaPagina = 1;
    QString anno;               // working year (for year/number)
    QString ragioneSociale, indirizzo, citta, partitaIva;
    int righePerPagina = 0;     // 0: the print settings'
};

struct RisultatoGiornale {
    qint32 ultimoNumero = 0;  // number of the last line printed (the first number minus one when none)
    qint32 ultimaPagina = 0;
};

// The whole print into `doc`, reading the journal and the chart in the current read transaction. A read error
// ends it as Errore (not reported here); an empty range prints its heading and the totals.
EsitoReport CompilaGiornale(DocumentoReport& doc, const OpzioniGiornale& opzioni, RisultatoGiornale& risultato,
                            const ProgressoReport& progresso = {});

QStringList IntestazioneGiornale(const OpzioniGiornale& opzioni, qint32 pagina);

// The marks of the last final print.
struct SegniGiornale {
    qint32 ultimoNumero = 0;   // "giornale" value
    QString ultimaData;        // "giornale" text, "yyyymmdd" or empty
    std::optional<qint32> ultimaPagina;  // "paggiorn" value, when the record exists
};
// The failed read otherwise ("giornale" missing counts as a failure).
ErroreArchivio LeggiSegniGiornale(SegniGiornale& segni);
// Writes the marks of a final print in one transaction, under the lock of "giornale": the last number and
// date and, when `pagina` is given, the last page. A mark that another final print has moved past `numero`
// meanwhile is not set back: false in `scritti` then. The failed call otherwise.
ErroreArchivio ScriviSegniGiornale(qint32 numero, const QString& alla, std::optional<qint32> pagina, bool& scritti);

}  // namespace plimo
