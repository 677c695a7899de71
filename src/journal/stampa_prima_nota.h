// The journal prints. The journal print (window STMC) prints the journal lines of a date range of the working
// year, all of them or those of one kind of registration, two printed lines per journal line and a separator
// before each registration, with the period totals and, for every kind, the progressive totals of the year up
// to the last date. The control print (window STMC1) prints the lines in the order of their numbers, from a
// given number to the end of the journal, each with its number, without totals. Both print a heading block on
// every page and close a page once a journal line has taken its line count past the lines per page of the
// print settings (never more than the paper holds).
#pragma once

#include "archive/records/rec_mc.h"
#include "common/report/compilazione_report.h"

#include <QString>
#include <QStringList>

namespace plimo {

class DocumentoReport;

struct OpzioniStampaPrimaNota {
    QString dalla;    // from-date "yyyymmdd"
    QString alla;     // to-date "yyyymmdd"
    QString tipo;     // operation code of the lines printed; empty: every line, with the progressive totals
    QString data;     // print date "dd/mm/yyyy"; empty: today
    QString azienda;  // company name of the heading
};

struct OpzioniControlloPrimaNota {
    QString dalNumero;  // first line number, as typed (an empty or non-numeric text: from the first line)
    QString data;
    QString azienda;
};

// The whole print into `doc` (page set-up of the print settings first), reading the journal and the chart in
// the current read transaction. A read error ends it as Errore (not reported: the caller reports it once
// nothing is held); an empty range still prints its heading and zero totals.
EsitoReport CompilaStampaPrimaNota(DocumentoReport& doc, const OpzioniStampaPrimaNota& opzioni,
                                   const ProgressoReport& progresso = {});
EsitoReport CompilaControlloPrimaNota(DocumentoReport& doc, const OpzioniControlloPrimaNota& opzioni,
                                      const ProgressoReport& progresso = {});

// The pieces of the page, for the prints and the tests. `controllo`: those of the control print.
QString SeparatorePrimaNota();
QString TitoloPrimaNota(const QString& data, int pagina, bool controllo = false);
QString Intestazione1PrimaNota(bool controllo = false);
QString Intestazione2PrimaNota(bool controllo = false);
// The two printed lines of a journal line named `nomeRiga` on the account named `conto`.
QStringList RigheStampatePrimaNota(const RecMC& riga, const QString& nomeRiga, const QString& conto,
                                   bool controllo = false);

}  // namespace plimo
