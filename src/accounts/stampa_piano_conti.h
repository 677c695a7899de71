// The chart print (window STPC) on the paged table report: the chart with its four totals, alphabetically or
// by mastro (balance-sheet section, then income-statement section), a heading with the date of printing and
// the page number on every page, a rule closing every page.
#pragma once

#include "common/report/compilazione_report.h"

#include <QString>

namespace plimo {

class DocumentoReport;

struct OpzioniStampaPianoConti {
    bool alfabetico = false;  // "Alfabetico"; otherwise "Per mastro"
    bool clienti = false;
    bool fornitori = false;
    QString data;             // print date "dd/mm/yyyy"; empty: today
    QString azienda;          // company name of the header
};

// The whole print into `doc` (page set-up of the print settings first), reading the chart in the current read
// transaction. A read error ends it as Errore (not reported: the caller reports it once nothing is held); no
// entry to print ends it as Vuoto.
EsitoReport CompilaStampaPianoConti(DocumentoReport& doc, const OpzioniStampaPianoConti& opzioni,
                                    const ProgressoReport& progresso = {});

// The header pieces, for the tests and the report.
QString RigaSeparatrice();
QString RigaTitolo(const QString& data, int pagina);
QString TitoliColonne(bool alfabetico = false);

}  // namespace plimo
