#include "office/ui/larghezze_tabella.h"

#include <QAbstractTextDocumentLayout>
#include <QPaintDevice>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextTable>

#include <optional>

namespace plimo {

namespace {

// Where the text of a cell starts and where the room for it ends, from its first paragraph as laid out: the
// paragraph stands at the left of the cell's text whatever its margins and indents, and its first line is as
// wide as the cell leaves it once they are taken away. Nothing when the paragraph is not laid out.
struct TestoCella {
    double inizio = 0;
    double fine = 0;
};

std::optional<TestoCella> TestoDellaCella(const QTextTableCell& cella) {
    const QTextBlock blocco = cella.firstCursorPosition().block();
    const QTextLayout* layout = blocco.layout();
    if (!blocco.isValid() || !layout || layout->lineCount() == 0) return std::nullopt;
    const QRectF rettangolo = blocco.document()->documentLayout()->blockBoundingRect(blocco);
    const QTextLine riga = layout->lineAt(0);
    return TestoCella{rettangolo.left(), rettangolo.left() + riga.x() + riga.width() + blocco.blockFormat().rightMargin()};
}

}  // namespace

std::vector<double> LarghezzeDisposte(const QTextTable& t) {
    const int colonne = t.columns();
    std::vector<double> larghezze(size_t(std::max(0, colonne)), 0.0);
    QAbstractTextDocumentLayout* disposizione = t.document()->documentLayout();
    if (colonne <= 0 || !disposizione || disposizione->frameBoundingRect(const_cast<QTextTable*>(&t)).isEmpty())
        return larghezze;
    // Where the text of each column starts (in the column after the last: where it would start), and where the
    // text of a cell that ends in each column ends; an empty cell measures as well as a full one.
    std::vector<std::optional<double>> inizi(static_cast<size_t>(colonne) + 1), fini(static_cast<size_t>(colonne));
    for (int r = 0; r < t.rows(); ++r)
        for (int c = 0; c < colonne; ++c) {
            const QTextTableCell cella = t.cellAt(r, c);
            if (cella.row() != r || cella.column() != c) continue;
            const std::optional<TestoCella> testo = TestoDellaCella(cella);
            if (!testo) continue;
            auto& inizio = inizi[size_t(c)];
            inizio = inizio ? std::min(*inizio, testo->inizio) : testo->inizio;
            auto& fine = fini[size_t(std::min(colonne, c + cella.columnSpan()) - 1)];
            fine = fine ? std::min(*fine, testo->fine) : testo->fine;
        }
    // What a column holds besides its text (padding and lines) is the same in every column: measured between
    // a cell's text and the next column's, or given by the table's format when it has one column.
    const QTextTableFormat f = t.format();
    double contorno = 2 * f.cellPadding() + f.border();
    for (int c = 0; c + 1 < colonne; ++c)
        if (fini[size_t(c)] && inizi[size_t(c) + 1]) {
            contorno = *inizi[size_t(c) + 1] - *fini[size_t(c)];
            break;
        }
    if (fini[size_t(colonne) - 1]) inizi[size_t(colonne)] = *fini[size_t(colonne) - 1] + contorno;
    // A column in which no cell starts (every row joins it to the one before) shares the room of the join
    // with the columns it is joined to.
    int prima = -1;
    for (int c = 0; c <= colonne; ++c) {
        if (!inizi[size_t(c)]) continue;
        if (prima >= 0) {
            const double ciascuna = (*inizi[size_t(c)] - *inizi[size_t(prima)]) / (c - prima);
            for (int k = prima; k < c; ++k) larghezze[size_t(k)] = ciascuna;
        }
        prima = c;
    }
    // The layout of a zoomed editor stands on a device of more (or fewer) points to the inch.
    const QPaintDevice* dispositivo = disposizione->paintDevice();
    const double scala = dispositivo && dispositivo->logicalDpiX() > 0 ? dispositivo->logicalDpiX() / 96.0 : 1.0;
    for (double& l : larghezze) l = std::max(0.0, l / scala);
    return larghezze;
}

}  // namespace plimo
