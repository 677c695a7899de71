// Drawing the report document with QPainter: on a page of the preview, onto a printer, into a PDF file; the
// measure of the real fonts with which documents are laid out once the program has its QApplication; and the one
// narrowing of rich text to the room it has on paper, which every print of rich text shares.
#pragma once

#include "common/report/documento_report.h"

#include <QFont>
#include <functional>

class QPainter;
class QTextDocument;
class QTextTable;

namespace plimo {

// The font that draws a report font. A family that is not installed becomes "Liberation Mono", the
// fixed-pitch font with the metrics of Courier New, so that the columns of the reports stay in place.
QFont CarattereQt(const Carattere& carattere);

// The measure of the fonts as they are drawn. The program binds one with impostaMisuraTesto() once its
// QApplication exists (UsaMisuraQt does it).
class MisuraTestoQt : public MisuraTesto {
public:
    double interlinea(const Carattere& carattere) const override;
    QList<double> righeTestoRicco(const QString& testo, const Carattere& carattere,
                                  double larghezza) const override;
};
// Binds a MisuraTestoQt as the measure of the documents built from now on.
void UsaMisuraQt();

// The HTML of a rich-text page (a page of the notes or of the agenda) as a report prints it: its pictures,
// taken from the page's own document, carried within it as data addresses. The report reads no picture from a
// file: one named by any other address is left out. A paragraph the page shows with a background of no brush (an
// empty line kept before a table) is written with a transparent one, so that the print shows it too.
QString HtmlDaStampare(const QTextDocument& pagina);

// The pictures from `da` to `a` of `doc` read from HTML stand in the text as those an editor inserts: the
// toolkit's HTML reader anchors each to an object of its own, through which the picture's whole width becomes the
// least its table's column may have, so that a column of words beside a wide picture is squeezed to a letter a
// line, where the same table typed keeps its words whole and its picture is narrowed to its cell on paper. A
// picture that floats beside the text keeps its anchor. Every reading of HTML that is shown or printed passes here.
void ImmaginiComeInserite(QTextDocument& doc, int da, int a);

// Narrows, in the laid-out `doc`, what would run past its right edge `larghezza` (in the units of its layout)
// on paper: a table wider (its columns given for a wider page) is narrowed to it, its widths and pictures in
// proportion; a picture in a cell to the room its cell gives it; a picture in the text to the room its paragraph
// leaves, in proportion; a word in a cell whose column is just as wide as the word stays on one line. Every print
// of rich text narrows so; the document given is the print's own copy.
// Returns how far its tables still reach to the right (0 with none): a table whose letters the room cannot take
// stays wider, for the print to draw smaller.
double StringiAllaLarghezza(QTextDocument& doc, double larghezza);
// Where the table `t` ends on the right as laid out: its cells and the room and line after the last of them.
double DestraDellaTabella(QTextTable& t);

// Draws one page. The painter's coordinates are the device's pixels (or a scaling of them, as the preview's
// zoom): one millimetre is logicalDpi / 25.4 of them, and fonts take their point size on the same device.
void DisegnaPagina(QPainter& painter, const PaginaReport& pagina);

// Called after each page sent to a printer or a file: page done (from 1) and the number of pages.
using Avanzamento = std::function<void(int fatte, int totale)>;

// Writes the whole document as a PDF file (an empty document gives one blank page). An existing file is
// replaced only when the new one has been written in full. False with the reason in `errore`.
bool ScriviPdf(const DocumentoReport& doc, const QString& file, QString& errore, const Avanzamento& avanzamento = {});

// The printers of the system; tests bind their own.
class Stampanti {
public:
    virtual ~Stampanti() = default;
    // The printer "Stampa" uses: the system's default one, or the first installed; empty when none is.
    virtual QString predefinita();
    // Prints the whole document on the named printer. False with the reason in `errore`.
    virtual bool stampa(const DocumentoReport& doc, const QString& stampante, QString& errore,
                        const Avanzamento& avanzamento);
};
Stampanti& stampanti();
// Binds the printers (not owned); nullptr restores the system's.
void impostaStampanti(Stampanti* s);

}  // namespace plimo
