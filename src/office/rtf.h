// RTF for PlimoWrite: the reader and the writer of the subset its documents use (fonts, sizes, bold, italic,
// underline, strike, raised and lowered text, text and background colour, alignment, tabs, line breaks, room
// around paragraphs (\sb, \sa), indents (\li, \ri, \fi), line spacing (\sl, \slmult), a rule under a paragraph
// (\brdrb), lists as paragraph numbering (\pn) - read also as word processors write them (\listtable, \ls,
// \ilvl, \listtext) -, tables and their lines with their colour (\brdrcf), cells' backgrounds (\clcbpat),
// joined cells (\clmgf, \clmrg, \clvmgf, \clvmrg), a cell's own room around its words (\clpadl, \clpadt,
// \clpadr, \clpadb in twips, \clpadfl3 ..) and its words' place in its height (\clvertalt, \clvertalc,
// \clvertalb), a table's place across the page (\trqc, \trqr), tables within tables (\itap, \nestcell,
// \nestrow, \nesttableprops), the widths tables and cells ask for (\trautofit, \trftsWidth, \trwWidth,
// \clftsWidth, \clwWidth) and, in words of ours, the room in and between its cells and their own lines
// (\plimomargine, \plimospazio, \plimoseparate) and the sides on which a cell draws lines of its own rather than
// its table's (\plimolineecella, before the cell's \clbrdr words), PNG and JPEG pictures, address fields, the
// page attributes). Characters outside ASCII are written as \'hh (Windows-1252) or \u; the reader skips
// words it does not know and every other \* destination. A picture of
// another kind (a Windows metafile, which cannot be drawn here) is left out and the rest of the file is read.
//
// The reader keeps within the caps of office/limiti_documento.h, so that a damaged or hostile file ends with a
// refusal rather than taking the program's memory or stack: the size of the file, the depth of the groups, the
// tables, rows and cells, the pictures and their bytes.
#pragma once

#include "office/documento_testo.h"
#include "office/limiti_documento.h"

#include <QByteArray>
#include <QStringView>

namespace plimo {

// Reads `dati` into `documento`. False, `documento` untouched, when the bytes are not RTF, are damaged
// (unbalanced groups) or go beyond a cap; `superato` takes the cap (none for a damaged file).
bool LeggiRtf(const QByteArray& dati, DocumentoTesto& documento, const LimitiDocumento& limiti = {},
              LimiteSuperato* superato = nullptr);
QByteArray ScriviRtf(const DocumentoTesto& documento);

// One character of text as the writer writes it: a control character of RTF escaped, a tab or line separator
// as its word, ASCII as it is, a character of Windows-1252 as \'hh, any other as \uN? (a character beyond the
// 16-bit range as its two halves, each so written); a control character no document holds as nothing.
void ScriviCarattereRtf(QByteArray& o, QChar c);
// The bytes ScriviCarattereRtf writes for `c`, and for all of `testo`.
int ByteCarattereRtf(QChar c);
qint64 ByteTestoRtf(QStringView testo);

// The most the writer writes around the text and pictures of a document, for a measure of its file taken
// without writing it, as the reader counts the file (a picture's bytes, written as hex, count once).
struct ScritturaRtfMassima {
    static constexpr int testa = 200;            // the document's group and head, the page
    static constexpr int font = 24;              // each font of the font table, besides its name
    static constexpr int colore = 26;            // each colour of the colour table
    static constexpr int paragrafo = 20;         // each paragraph: its words' start and its end
    static constexpr int parolaParagrafo = 14;   // each tab stop, room or indent a paragraph writes
    static constexpr int allineamento = 3;       // a paragraph not aligned left
    static constexpr int lineaSotto = 26;        // a rule under a paragraph
    static constexpr int elenco = 80;            // a paragraph's list mark and indent
    static constexpr int inTabella = 6;          // a paragraph in a table's cell
    static constexpr int annidato = 8;           // a paragraph in a table within a table, at each depth
    static constexpr int pezzo = 2;              // each piece of text: its group
    static constexpr int parolaFormato = 8;      // a word of a piece's format: its font, bold, italic, underline,
                                                 // strike, raised or lowered; and the blank after them
    static constexpr int numeroFormato = 14;     // one with a number: its size, colour, background
    static constexpr int campo = 40;             // an address field around its piece
    static constexpr int immagine = 56;          // a picture's words, besides its bytes and their line ends:
    static constexpr int byteRigaImmagine = 64;  // one after so many bytes
    static constexpr int riga = 150;             // each row of a table (a nested table's own words included), the
                                                 // widths it and its table ask for, the room in and between cells
    static constexpr int cella = 96;             // each cell: its edge, joins, width asked, end, the paragraph of
                                                 // a covered cell
    static constexpr int sfondoCella = 20;       // a cell's background
    static constexpr int formatoCella = 4 * 20 + 10;  // a cell's own room on its four sides, its vertical place
    static constexpr int allineamentoTabella = 5;     // each row of a table not standing on the left
    static constexpr int interlinea = 16;             // a paragraph's line spacing
    static constexpr int lineeCella = 4 * 23;    // the four lines of a cell of a table with lines, besides the
                                                 // digits of their width
    static constexpr int coloreLinee = 4 * 14;   // their colour, in a table whose lines have one
    static constexpr int lineeProprie = 20 + 4 * 45;  // a cell's own lines: the word naming their sides, and on
                                                      // each side its style, width and colour
};

// The instruction that marks an address field of ours.
inline constexpr const char* IstruzioneCampo = "PLIMOCAMPO";

}  // namespace plimo
