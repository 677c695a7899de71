// The lines of the chart print (window STPC): page headers, one line per printed entry, closing rules and
// page breaks, in alphabetical order or by mastro (balance-sheet section, then income-statement section).
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace plimo {

class DocumentoReport;

struct OpzioniStampaPianoConti {
    bool alfabetico = false;  // "Alfabetico"; otherwise "Per mastro"
    bool clienti = false;
    bool fornitori = false;
    QString data;             // print date "dd/mm/yyyy"
    QString azienda;          // company name of the header
    int righePerPagina = 65;
};

// The pages of one print, each a list of lines (a blank line holds one blank).
std::vector<QStringList> PaginePianoConti(const OpzioniStampaPianoConti& opzioni);

// The whole print as a report document: the page set-up of the print settings, then the pages of
// PaginePianoConti, each one on a page of its own.
void CompilaStampaPianoConti(DocumentoReport& doc, const OpzioniStampaPianoConti& opzioni);

// The header pieces, for the tests and the report.
QString RigaSeparatrice();
QString RigaTitolo(const QString& data, int pagina);
QString TitoliColonne();

}  // namespace plimo
