// The caps every reader of a PlimoWrite document keeps within (the RTF reader, the HTML load, the notes and
// agenda pages), so that a damaged or hostile file is loaded or refused within a few seconds rather than
// taking the program's memory or stack or freezing the editor.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>

namespace plimo {

struct LimitiDocumento {
    qint64 byteMassimi = 32 * 1024 * 1024;      // the file
    int profonditaMassima = 64;                 // RTF groups within groups
    int tabelleAnnidateMassime = 10;            // HTML tables within tables
    int elementiAnnidatiMassimi = 100;          // HTML elements of any kind within one another
    int tabelleMassime = 1000;                  // tables of the whole document
    int righeMassime = 5000;                    // rows of all its tables
    int celleMassime = 63;                      // cells of one row
    int celleTotaliMassime = 20000;             // cells of all its tables
    int paragrafiMassimi = 50000;               // paragraphs, those of the cells included
    int paragrafiCellaMassimi = 10000;          // paragraphs of one table cell
    int pezziParagrafoMassimi = 10000;          // pieces of one paragraph (each change of format, each picture)
    int caratteriParagrafoMassimi = 200000;     // characters of one paragraph
    int caratteriParolaMassimi = 2000;          // characters of one word: the editor lays out a paragraph in a time
                                                // that grows with the square of its longest run without a break
    qint64 caratteriMassimi = 4000000;          // characters of the whole document
    int immaginiMassime = 1000;                 // pictures of the whole document
    qint64 byteImmagineMassimi = 16 * 1024 * 1024;   // one picture, as its file keeps it
    qint64 byteImmaginiMassimi = 32 * 1024 * 1024;   // all its pictures, as their files keep them
    qint64 pixelImmagineMassimi = 50000000;     // points of one picture, as its file keeps it
    qint64 pixelImmaginiMassimi = 150000000;    // points of all its pictures, as their files keep them
    int latoImmagineMassimo = 2480;             // points of a picture's longer side as the editor keeps it (an A4
                                                // page's width at 300 dots to the inch): a larger one is scaled down
    // Style values (an HTML file's style sheets, style attributes and lengths): each number is held within
    // these, so that no line, margin or letter is too large for the editor to lay out.
    double lunghezzaMassima = 2000;             // a length in pixels (margins, indents, spacing, widths, borders)
    double puntiCarattereMassimi = 1638;        // a font size in points, as RTF's
    double percentualeMassima = 1000;           // a length or a line height in percent
    // Style sheets (linked, imported, or in a <style> element): the editor matches every rule against every
    // paragraph, so both the sheets' bytes and their rules are bounded; a sheet beyond them is not read.
    qint64 byteStiliMassimi = 2 * 1024 * 1024;  // all the sheets of the document, as their files keep them
    int regoleStileMassime = 2000;              // rules of all the sheets, each counted for the parts of its
                                                // selectors (SelettoriDelFoglio)
    // The attributes of an element, which the editor goes through for every rule it matches against the
    // element: a few are kept, and their values short (all but the addresses of pictures and links).
    int attributiMassimi = 32;                  // attributes of one element
    int caratteriAttributoMassimi = 256;        // characters of one attribute's value
    int classiMassime = 16;                     // names of one element's class
    int scansioniMassime = 64;                  // scans of a progressive JPEG picture: each is decoded over the
                                                // whole picture, and a camera writes about ten
};

// The largest file a reader takes in: the file cap holds the pictures at their bytes, while a file writes them
// as text (hex or base64) of up to twice as many; the reader then counts them at their bytes.
inline qint64 ByteFileMassimi(const LimitiDocumento& limiti = {}) {
    return limiti.byteMassimi + 2 * limiti.byteImmaginiMassimi;
}

// The cap a document goes beyond, and the short reason a refusal gives for it after the file's path.
enum class LimiteSuperato {
    Nessuno, File, Gruppi, TabelleAnnidate, ElementiAnnidati, Tabelle, Righe, CelleRiga, Celle, Paragrafi,
    ParagrafiCella, PezziParagrafo, CaratteriParagrafo, Parola, Caratteri, Immagini, ByteImmagine, ByteImmagini, PixelImmagine,
    PixelImmagini, ScansioniImmagine, RegoleStile, NonFile, Danneggiato,
};
// " (troppe tabelle una dentro l'altra)": the reason between brackets, with its leading blank; empty for none.
QString MotivoRifiuto(LimiteSuperato limite);
// The reason alone: "troppe tabelle una dentro l'altra"; empty for none.
QString NomeLimite(LimiteSuperato limite);

// Whether a line may break after `c` (a blank, a hyphen, an ideogram and the like): a word ends there. A quick
// first look only: MisuraParola measures a run with the editor's own rules.
bool InterrompeParola(QChar c);

// Whether the editor starts a new paragraph at `c` (line ends, the paragraph separator, and the marks it keeps
// for the start and end of a frame).
bool SeparaParagrafi(QChar c);

// Whether the editor breaks a line at `c` within its paragraph (the line separator): each line so begun costs
// the editor's layout as much as a paragraph does, so it counts toward the paragraphs' cap.
bool SeparaRighe(QChar c);

// The run of text without a place where the editor may break a line, measured with the editor's own rules for
// line breaks as the text comes piece by piece (a break between two pieces is judged with a few characters
// of the piece before).
class MisuraParola {
public:
    // Adds `testo` to the run; false as soon as a run goes beyond `massimo` characters.
    bool aggiungi(QStringView testo, qsizetype massimo);
    // A paragraph or a picture ends the run.
    void interrompi() {
        lunghezza_ = 0;
        contesto_.clear();
    }

private:
    qsizetype lunghezza_ = 0;
    QString contesto_;
};

// Whether an HTML document keeps within `limiti`: its size, the elements within elements (as the editor nests
// them, a paragraph or a list item closing the one before), the tables within tables, the tables, rows and
// cells (a cell that spans rows or columns counts for each it covers), the paragraphs, the pieces and
// characters of a paragraph and of the whole, the characters of a word, the pictures and the bytes their data addresses carry. Looked at
// before the editor is given the text; the tags are counted as the editor would meet them, a little over
// rather than under: the line ends of preformatted text are paragraphs, and every line end is one when a style
// sheet is linked or imported (it is read only as the editor builds the document, which is then too late).
// `superato` takes the cap gone beyond.
bool HtmlEntroLimiti(const QString& html, const LimitiDocumento& limiti = {}, LimiteSuperato* superato = nullptr);

// An HTML document as the editor is given it: every tag written anew from its name and attributes as read
// here (comments and <nobr> left out), so that the editor reads no more than was checked; every style value
// (style attributes, <style> blocks) and length attribute held within the bounds of `limiti`; and every
// picture's address (src or source) replaced by what `immagine` answers for it: the name the picture is kept
// under, or an empty name to leave the picture out.
QString HtmlLimitato(const QString& html, const LimitiDocumento& limiti,
                     const std::function<QString(const QString& indirizzo)>& immagine);
// A style sheet, or the declarations of a style attribute, with the numbers of its lengths, font sizes,
// spacing and line heights held within the bounds of `limiti`, and white-space "nowrap" made "normal" (the
// editor lays out text it may not break in a time that grows with the square of its length).
QString StileLimitato(const QString& css, const LimitiDocumento& limiti = {});

// The cost of a style sheet's rules as the editor matches them against every element: each part of each
// selector (a class, an id, an attribute, a pseudo-class, each element after a combinator) counts, and a
// selector counts at least one; declarations, imports and comments count for nothing.
int SelettoriDelFoglio(QStringView css);

// Plain text as paragraphs: its lines (ended by CR LF, LF or CR). With `spezza` (a text file read) a line
// longer than a paragraph, or with a word longer than a word may be, is broken into as many paragraphs as it
// needs; without it (text pasted or inserted, taken whole or not at all) such a line refuses the text. False,
// with the cap in `superato`, when the paragraphs (each line separator counted as one), the characters, or
// without `spezza` a line or a word go beyond `limiti`.
bool ParagrafiDelTesto(const QString& testo, QStringList& paragrafi, const LimitiDocumento& limiti = {},
                       LimiteSuperato* superato = nullptr, bool spezza = true);

}  // namespace plimo
