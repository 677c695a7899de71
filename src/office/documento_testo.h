// A PlimoWrite document as plain values, apart from any window: paragraphs of formatted pieces (text, pictures,
// address fields) that may stand in lists, tables of paragraphs (a cell may hold tables of its own, cells may
// be joined), and the page attributes 0 to 5 that RTF and HTML carry. The RTF reader and writer work on it; the
// word-processor window turns it into its text document and back.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace plimo {

struct FormatoCaratteri {
    QString carattere;        // font family; empty: the document's default
    int mezziPunti = 0;       // size in half points; 0: the default
    bool grassetto = false;
    bool corsivo = false;
    bool sottolineato = false;
    bool barrato = false;
    int posizione = 0;        // 1 raised (superscript), -1 lowered (subscript), 0 on the line
    std::optional<quint32> colore;  // text colour 0xRRGGBB
    std::optional<quint32> sfondo;  // background colour 0xRRGGBB

    bool operator==(const FormatoCaratteri&) const = default;
};

// One piece of a paragraph. Text keeps tabs as '\t' and line breaks as U+2028.
struct Pezzo {
    enum class Tipo { Testo, Immagine, Campo };
    Tipo tipo = Tipo::Testo;
    QString testo;            // the text, or the field's text
    FormatoCaratteri formato;
    QByteArray immagine;      // PNG or JPEG bytes
    bool jpeg = false;
    int larghezza = 0;        // picture size in twips (0: its own size)
    int altezza = 0;

    bool operator==(const Pezzo&) const = default;
};

enum class AllineamentoParagrafo { Sinistra, Centro, Destra, Giustificato };

// The mark of a list's paragraphs: a dot, a circle, a square, or a number, a letter or a roman number.
enum class TipoElenco { Nessuno, Punto, Cerchio, Quadrato, Numeri, LettereMinuscole, LettereMaiuscole,
                        RomaniMinuscoli, RomaniMaiuscoli };

// The deepest list kept: a list within lists deeper than this stands at this depth.
inline constexpr int LivelliElencoMassimi = 9;

struct Tabella;

// The most a paragraph's line spacing may be, either way (see Paragrafo::interlinea): 20 lines, or 4800 twips.
inline constexpr int InterlineaMassima = 4800;

struct Paragrafo {
    AllineamentoParagrafo allineamento = AllineamentoParagrafo::Sinistra;
    std::vector<int> tabulazioni;   // tab stops in twips
    QList<Pezzo> pezzi;
    // In a list: its mark and its depth from 1 (paragraphs side by side with the same ones are one list).
    TipoElenco elenco = TipoElenco::Nessuno;
    int livelloElenco = 0;
    // Inside a table's cell: a table within the cell, standing in this paragraph's place (its pieces empty).
    std::shared_ptr<Tabella> tabellaInterna;
    // Room above and below, in twips.
    int spazioPrima = 0;
    int spazioDopo = 0;
    // Indents in twips: from the left and the right edge, and of the first line from the left indent (negative:
    // a hanging first line). A list's paragraph stands where its depth puts it and keeps none of its own.
    int rientroSinistro = 0;
    int rientroDestro = 0;
    int rientroPrimaRiga = 0;
    // A rule across the text under the paragraph (a horizontal line of its own when the paragraph is empty).
    bool lineaSotto = false;
    // The line spacing, as RTF keeps it: 0 single; with `interlineaMultipla`, in 240ths of a single line (480
    // double); else at least so many twips, or exactly -interlinea twips when negative.
    int interlinea = 0;
    bool interlineaMultipla = false;

    bool operator==(const Paragrafo& p) const;
};

// The lines around and between the cells of a table.
enum class StileBordo { Nessuno, Continuo, Tratteggiato, Punteggiato };

// Cells joined into one: the rectangle of the table's grid that starts at its first cell. The cells it covers
// stay in the rows, empty, so that every row keeps one cell for each column.
struct UnioneCelle {
    int riga = 0;
    int colonna = 0;
    int righe = 1;
    int colonne = 1;

    bool operator==(const UnioneCelle&) const = default;
};

// What a table or one of its columns asks of the layout: the width its edges give (a column: its edges in
// bordiCelle; a table: `valore` twips), only the width its words need (Libera: a table that "Tabella" made,
// whose columns nobody set, flows with what it holds and with the page), or a share of the room it stands in
// (`valore` fiftieths of a percent, 5000 the whole).
struct LarghezzaRichiesta {
    enum class Tipo { Fissa, Libera, Percentuale };
    Tipo tipo = Tipo::Fissa;
    int valore = 0;

    bool operator==(const LarghezzaRichiesta&) const = default;
};

// The room the editor leaves around the text inside each cell of the tables it makes, in twips (2 pixels), and
// the most a file may give to it or between the cells.
inline constexpr int MargineCelleProprio = 30;
inline constexpr int MargineCelleMassimo = 1440;

// Where a cell's words stand in its height: as the editor puts them (Nessuno), at the top, in the middle, at
// the bottom.
enum class VerticaleCella { Nessuno, Alto, Centro, Basso };

// The widest line a table or a cell may draw, in twips (17 pixels).
inline constexpr int SpessoreLineaMassimo = 255;

// A line a cell draws on one of its sides instead of its table's: none (Nessuno, of no width), or its style, its
// width in twips and its colour (0xRRGGBB; none: the table's).
struct LineaCella {
    StileBordo stile = StileBordo::Continuo;
    int spessore = 15;
    std::optional<quint32> colore;

    bool operator==(const LineaCella&) const = default;
};

// A cell's own format: the room around its words, on the left, top, right and bottom, in twips where the cell
// has its own rather than its table's, where its words stand in its height, and the lines it draws of its own
// on the same sides (cells copied from a spreadsheet).
struct FormatoCella {
    std::array<std::optional<int>, 4> margini;
    VerticaleCella verticale = VerticaleCella::Nessuno;
    std::array<std::optional<LineaCella>, 4> linee;

    bool operator==(const FormatoCella&) const = default;
};

struct Tabella {
    std::vector<int> bordiCelle;                 // right edge of each cell in twips
    // One for each column; empty when every column is as wide as bordiCelle says (a table of another
    // program's RTF). The edges of a column that flows are where it showed: a start for another program.
    std::vector<LarghezzaRichiesta> colonne;
    // The table's own width: Libera, as wide as its columns, unless it asks for one.
    LarghezzaRichiesta larghezza{LarghezzaRichiesta::Tipo::Libera, 0};
    // The room around the text inside each cell and between the cells, in twips, and whether each cell draws
    // lines of its own rather than sharing them with its neighbours (an HTML page's tables, a table within a
    // cell): as the editor makes its tables unless the file says otherwise.
    int margineCelle = MargineCelleProprio;
    int spazioCelle = 0;
    bool lineeSeparate = false;
    QList<QList<QList<Paragrafo>>> righe;   // rows of cells of paragraphs
    std::vector<UnioneCelle> unioni;             // the joined cells, row by row
    StileBordo stileBordo = StileBordo::Nessuno;
    int spessoreBordo = 0;                       // width of the lines in twips
    std::optional<quint32> coloreBordo;          // their colour (0xRRGGBB); none: the editor's grey
    // The cells' backgrounds (0xRRGGBB), row by row; empty when no cell has one.
    std::vector<std::vector<std::optional<quint32>>> sfondiCelle;
    // The cells' own formats, row by row; empty when no cell has one.
    std::vector<std::vector<FormatoCella>> formatiCelle;
    // The table's place across the page: left (Giustificato is not a table's), centred or right.
    AllineamentoParagrafo allineamento = AllineamentoParagrafo::Sinistra;

    bool operator==(const Tabella&) const = default;
};

inline bool Paragrafo::operator==(const Paragrafo& p) const {
    if (bool(tabellaInterna) != bool(p.tabellaInterna)) return false;
    if (tabellaInterna && !(*tabellaInterna == *p.tabellaInterna)) return false;
    return allineamento == p.allineamento && tabulazioni == p.tabulazioni && pezzi == p.pezzi &&
           elenco == p.elenco && livelloElenco == p.livelloElenco && spazioPrima == p.spazioPrima &&
           spazioDopo == p.spazioDopo && rientroSinistro == p.rientroSinistro && rientroDestro == p.rientroDestro &&
           rientroPrimaRiga == p.rientroPrimaRiga && lineaSotto == p.lineaSotto && interlinea == p.interlinea &&
           interlineaMultipla == p.interlineaMultipla;
}

// A block is a paragraph, or a table when `tabella` is set.
struct Blocco {
    Paragrafo paragrafo;
    std::shared_ptr<Tabella> tabella;

    bool operator==(const Blocco& b) const {
        if (bool(tabella) != bool(b.tabella)) return false;
        return tabella ? *tabella == *b.tabella : paragrafo == b.paragrafo;
    }
};

// The page attributes: 0 width, 1 height, 2 left, 3 top, 4 right, 5 bottom margin, in twips; 0 when absent.
inline constexpr int NumeroAttributiPagina = 6;

struct DocumentoTesto {
    QList<Blocco> blocchi;
    int attributi[NumeroAttributiPagina] = {0, 0, 0, 0, 0, 0};
    // The document's font: that of the pieces that name none (RTF's \deff). Read from a file, the pieces that
    // name none are given it; empty: the editor's.
    QString carattere;

    bool operator==(const DocumentoTesto& d) const {
        for (int i = 0; i < NumeroAttributiPagina; ++i)
            if (attributi[i] != d.attributi[i]) return false;
        return carattere == d.carattere && blocchi == d.blocchi;
    }
};

}  // namespace plimo
