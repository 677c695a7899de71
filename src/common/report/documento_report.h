// The report document: every printed report of the program is built here, as pages of placed text, rich-text
// slices and pictures, all measured in millimetres from the top-left corner of the paper (A4). The logic that
// builds a report needs nothing but this header; the windows side shows the finished document in the print
// preview, prints it or saves it as PDF (common/ui/antep.h).
//
// A text report, the usual way:
//
//     DocumentoReport doc;
//     PreparaReport(doc);                 // margins, orientation and font of the print settings; document started
//     doc.riga(QStringLiteral("PIANO DEI CONTI"));
//     doc.riga();                         // an empty line
//     doc.nuovaPagina();                  // the rest on a new page
//     doc.fineDocumento();
//
// A report of columns over many pages writes through a TabellaReport (tabella_report.h), which repeats the
// headings on every page and carries the totals forward; a report window (common/ui/finestra_report.h) then
// shows the finished document in the preview, prints it or saves it as PDF.
//
// A line that would cross the bottom margin goes to the top of a new page by itself, so a report that does
// not count its lines simply flows over its pages. Placed texts (testoIn) and pictures go exactly where they
// are put and never start a page. A rich-text block (testoRicco) flows from the current line over as many
// pages as it needs, split between its lines.
//
// Boxes (riquadro) and lines (linea) are drawn where they are put, like placed texts.
//
// A frame that many pages repeat (the boxes and labels of a printed form) is drawn once with disegnaFondo and
// laid under each of those pages with fondo: every page shares the one copy.
//
// Tests read the document back with pagine() and righe().
#pragma once

#include "common/report/misura_testo.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace plimo {

constexpr double kLarghezzaA4 = 210;
constexpr double kAltezzaA4 = 297;

// One thing drawn on a page. Positions and sizes in millimetres from the paper's top-left corner.
struct ElementoReport {
    enum class Tipo { Testo, TestoRicco, Immagine, Riquadro, Linea };
    Tipo tipo = Tipo::Testo;
    double x = 0;          // left edge
    double y = 0;          // top edge (for a text, the top of its line)
    double larghezza = 0;  // rich text: the block's width; picture: 0 = from `scala`; box: its width; line: the
                           // step across from its start (x, y) to its end
    double altezza = 0;    // text: the line's height; rich text: the slice's height; picture: 0 = from `scala`;
                           // box: its height; line: the step down from its start to its end
    QString testo;         // the text, the rich text (the whole block), or the picture's file (or Qt resource)
    Carattere carattere;   // text and rich text
    double scostamento = 0;  // rich text: top of this slice within the laid-out block
    double scala = 1;        // picture without a size: fraction of its own size taken at 96 pixels per inch
};

struct PaginaReport {
    double larghezza = kLarghezzaA4;
    double altezza = kAltezzaA4;
    QList<ElementoReport> fondo;     // drawn first: a frame shared with other pages (DocumentoReport::fondo)
    QList<ElementoReport> elementi;  // in drawing order
};

// Reads a measure as the print settings write it ("15mm"): a number (point or comma for decimals) followed by
// "mm", "cm", "in", "pt" or nothing (millimetres). `ok` (when given) says whether the text was one.
double Millimetri(const QString& misura, bool* ok = nullptr);

class DocumentoReport {
public:
    // The document lays its lines out with `misura` (by default the measure in force, see misura_testo.h),
    // which must outlive it.
    explicit DocumentoReport(const MisuraTesto& misura = misuraTesto());

    // Page set-up. A change applies to the pages begun after it, and to the current page as well while nothing
    // has been written on it. Defaults: left and top 15 mm, right and bottom 10 mm, portrait.
    void impostaMargini(double sinistro, double alto);
    void impostaMargini(double sinistro, double alto, double destro, double basso);
    // 0 portrait, 1 landscape (any other value: portrait).
    void impostaOrientamento(int orientamento);
    // The paper's height in millimetres (0 or less: A4's); its width stays A4's. Applies like the margins.
    void impostaAltezzaCarta(double millimetri);

    // The font of what is written from now on. An empty name or a size of 0 or less keeps the one in force.
    void impostaCarattere(const QString& nome, double punti);
    void impostaGrassetto(bool grassetto);
    const Carattere& carattere() const { return carattere_; }

    // An empty document, positioned at the top of page 1. Writing into a document never started starts it.
    void iniziaDocumento();
    // The document is complete. Writing into it afterwards goes on from where it stopped.
    void fineDocumento();
    bool concluso() const { return concluso_; }

    // One line of text at the left margin below the previous one (an empty text makes an empty line); it goes
    // to a new page first when it would cross the bottom margin of a page already written on.
    void riga(const QString& testo = QString());
    // The rest is written on a new page (even when the current one is empty).
    void nuovaPagina();
    // A block of Qt rich text (or plain text) from the current line, as wide as the margins allow, flowing over
    // as many pages as it needs; the next line follows the block.
    void testoRicco(const QString& testo);
    // A block of rich text placed with its top-left corner at `x`, `y`, `larghezza` millimetres wide and cut
    // at `altezza` millimetres (0: whole); like a placed text it never starts a page.
    void testoRiccoIn(double x, double y, double larghezza, double altezza, const QString& testo);
    // The height of a rich-text block `larghezza` millimetres wide in the font in force.
    double altezzaTestoRicco(const QString& testo, double larghezza) const;
    // A text whose line begins at `x`, `y` (millimetres from the paper's corner, margins ignored); the next
    // line follows it at the left margin. Never starts a page.
    void testoIn(double x, double y, const QString& testo);
    // A picture from a file (or a Qt resource) with its top-left corner at `x`, `y`, `larghezza` by `altezza`
    // millimetres; a size of 0 takes the picture's own size at 96 pixels per inch.
    void immagine(const QString& file, double x, double y, double larghezza = 0, double altezza = 0);
    // The same at `percento` of its own size ("77%" of the picture gives 77).
    void immagineInScala(const QString& file, double x, double y, double percento);
    // The outline of a box with its top-left corner at `x`, `y`, `larghezza` by `altezza` millimetres.
    void riquadro(double x, double y, double larghezza, double altezza);
    // A straight line from `x1`, `y1` to `x2`, `y2`.
    void linea(double x1, double y1, double x2, double y2);

    // What `disegna` draws on an empty page of a document set up as this one (margins, orientation, font),
    // taken as a frame for fondo; this document is not touched.
    template <class Disegno>
    QList<ElementoReport> disegnaFondo(Disegno&& disegna) const {
        DocumentoReport bozza(*misura_);
        bozza.impostazione_ = impostazione_;
        bozza.carattere_ = carattere_;
        bozza.iniziaDocumento();
        disegna(bozza);
        return bozza.pagine_.first().elementi;
    }
    // Lays `fondo` under the current page, drawn before what is written on it. The list is shared, not copied.
    void fondo(const QList<ElementoReport>& fondo);

    // How many more lines of the font in force fit on the current page above its bottom margin (on a page
    // not yet begun or not yet written on: the lines of a whole page).
    int righeRimaste() const;

    // The pages written so far (none before the document starts), from the first.
    const QList<PaginaReport>& pagine() const { return pagine_; }
    int numeroPagine() const { return static_cast<int>(pagine_.size()); }
    // The texts of page `indice` (from 0), empty lines included, top to bottom and left to right; the
    // rich-text slices are not among them.
    QStringList righe(int indice) const;

private:
    struct Impostazione {
        double sinistro = 15, alto = 15, destro = 10, basso = 10;
        int orientamento = 0;
        double altezzaCarta = kAltezzaA4;
    };

    void assicuraInizio();
    void aggiungiPagina();
    void applicaAllaPaginaVuota();
    void scrivi(double x, double y, const QString& testo);
    void traccia(ElementoReport::Tipo tipo, double x, double y, double larghezza, double altezza);

    const MisuraTesto* misura_;
    Impostazione impostazione_;
    Impostazione impostazionePagina_;  // the set-up of the current page
    Carattere carattere_;
    QList<PaginaReport> pagine_;
    double y_ = 0;               // top of the next line on the current page
    bool paginaToccata_ = false;  // something was written on the current page
    bool iniziato_ = false;
    bool concluso_ = false;
};

// The set-up every text report makes before its first line: left and top margins from the print settings,
// the orientation of the parameters in force, the document started, the print font and size.
void PreparaReport(DocumentoReport& doc);

// A report whose lines are `colonne` characters wide stays on the paper: a print font too wide for the space
// between the margins of the print settings is made smaller (the font in force otherwise).
void AdattaCarattereAColonne(DocumentoReport& doc, int colonne);

}  // namespace plimo
