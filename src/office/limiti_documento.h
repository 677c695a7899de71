// The caps every reader of a PlimoWrite document keeps within (the RTF reader, the HTML load, the notes and
// agenda pages), so that a damaged or hostile file is loaded or refused within a few seconds rather than
// taking the program's memory or stack or freezing the editor.
#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

namespace plimo {

struct LimitiDocumento {
    qint64 byteMassimi = 32 * 1024 * 1024;      // the file
    int profonditaMassima = 64;                 // RTF groups within groups
    int tabelleAnnidateMassime = 10;            // HTML tables within tables
    int tabelleMassime = 1000;                  // tables of the whole document
    int righeMassime = 5000;                    // rows of all its tables
    int celleMassime = 63;                      // cells of one row
    int celleTotaliMassime = 20000;             // cells of all its tables
    int paragrafiMassimi = 50000;               // paragraphs, those of the cells included
    int pezziParagrafoMassimi = 10000;          // pieces of one paragraph (each change of format, each picture)
    int caratteriParagrafoMassimi = 200000;     // characters of one paragraph
    qint64 caratteriMassimi = 4000000;          // characters of the whole document
    int immaginiMassime = 1000;                 // pictures of the whole document
    qint64 byteImmagineMassimi = 16 * 1024 * 1024;   // one picture, decoded
    qint64 byteImmaginiMassimi = 32 * 1024 * 1024;   // all its pictures, decoded
};

// Whether an HTML document keeps within `limiti`: its size, the tables within tables, the tables, rows and
// cells (a cell that spans rows or columns counts for each it covers), the paragraphs, the pieces and
// characters of a paragraph and of the whole, the pictures and the bytes their data addresses carry. Looked at
// before the editor is given the text; the tags are counted as the editor would meet them, a little over
// rather than under.
bool HtmlEntroLimiti(const QString& html, const LimitiDocumento& limiti = {});

// A picture of an HTML text: where its tag begins and ends, and where the value of its src attribute stands
// (without its quotes; empty when it has none).
struct ImmagineHtml {
    qsizetype inizio = 0, fine = 0;
    qsizetype inizioSorgente = 0, fineSorgente = 0;
};
// The pictures of `html`, read as the caps read the tags.
QList<ImmagineHtml> ImmaginiHtml(const QString& html);

}  // namespace plimo
