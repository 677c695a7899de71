#include "office/ui/larghezze_tabella.h"

#include <QAbstractTextDocumentLayout>
#include <QPaintDevice>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

namespace plimo {

namespace {

// Where the text of a column starts and how wide it is, from the first paragraph of a cell that starts in the
// column and covers it alone; an empty rectangle when there is none.
QRectF TestoDellaColonna(const QTextTable& t, int colonna) {
    QAbstractTextDocumentLayout* layout = t.document()->documentLayout();
    for (int r = 0; r < t.rows(); ++r) {
        const QTextTableCell cella = t.cellAt(r, colonna);
        if (cella.column() != colonna || cella.columnSpan() != 1) continue;
        const QTextBlock blocco = cella.firstCursorPosition().block();
        QRectF rettangolo = layout->blockBoundingRect(blocco);
        if (rettangolo.width() <= 0) continue;
        // The paragraph's own margins are no part of the column.
        const QTextBlockFormat f = blocco.blockFormat();
        rettangolo.adjust(-f.leftMargin(), 0, f.rightMargin(), 0);
        return rettangolo;
    }
    return {};
}

}  // namespace

std::vector<double> LarghezzeDisposte(const QTextTable& t) {
    const int colonne = t.columns();
    std::vector<double> larghezze(size_t(std::max(0, colonne)), 0.0);
    if (colonne <= 0) return larghezze;
    std::vector<QRectF> testi;
    for (int c = 0; c < colonne; ++c) testi.push_back(TestoDellaColonna(t, c));
    // What a column holds besides its text (padding and lines) is the same in every column: measured between
    // the first two columns' texts, or given by the table's format when it has one column.
    const QTextTableFormat f = t.format();
    double contorno = 2 * f.cellPadding() + f.border();
    for (int c = 0; c + 1 < colonne; ++c)
        if (testi[c].width() > 0 && testi[c + 1].width() > 0) {
            contorno = testi[c + 1].left() - testi[c].left() - testi[c].width();
            break;
        }
    for (int c = 0; c < colonne; ++c) {
        if (testi[c].width() <= 0) continue;
        const bool seguente = c + 1 < colonne && testi[c + 1].width() > 0;
        larghezze[c] = seguente ? testi[c + 1].left() - testi[c].left() : testi[c].width() + contorno;
    }
    // The layout of a zoomed editor stands on a device of more (or fewer) points to the inch.
    const QPaintDevice* dispositivo = t.document()->documentLayout()->paintDevice();
    const double scala = dispositivo && dispositivo->logicalDpiX() > 0 ? dispositivo->logicalDpiX() / 96.0 : 1.0;
    for (double& l : larghezze) l = std::max(0.0, l / scala);
    return larghezze;
}

}  // namespace plimo
