// The print of a schedule (window STSCAD): the items due in a range of dates, in due-date order, each on a
// line with its invoice, party, amount and due date, pages of the print settings' lines under a five-line
// heading (rule, title with the page, company, rule, column heading) closed by a rule, and at the end the
// rule and "Totale importo: " with the total of the lines printed.
#pragma once

#include "common/report/compilazione_report.h"
#include "common/scadenze/genera_scadenze.h"

#include <QString>

namespace plimo {

class DocumentoReport;

struct OpzioniStampaScadenze {
    Scadenzario scadenzario = Scadenzario::ClientiRimesseDirette;
    QString daChiave;  // "yyyymmdd", both included
    QString aChiave;
    QString data;      // print date "dd/mm/yyyy"; empty: today
    QString azienda;   // company name of the heading
    int righePerPagina = 0;  // 0: the print settings'
};

// The whole print into `doc`, reading in the current read transaction (the schedule open before it). A read
// error ends it as Errore (not reported); a range without items still prints its heading and a zero total.
EsitoReport CompilaStampaScadenze(DocumentoReport& doc, const OpzioniStampaScadenze& opzioni,
                                  const ProgressoReport& progresso = {});

// The pieces of the heading.
QString RigaScadenzario(Scadenzario s);
QString TitoloScadenzario(Scadenzario s, const QString& data, int pagina);

}  // namespace plimo
