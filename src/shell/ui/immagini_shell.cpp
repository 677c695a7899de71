/*
 * Paints the program's pictures with QPainter at each call, keeping nothing between calls, so a
 * caller that needs a picture often should hold on to the result. The icons share one path: a
 * transparent square of kLato pixels, a coloured tile from tessera, then a drawing or some letters
 * on top. The two backgrounds are pixmaps of their own sizes. QPixmap needs a QGuiApplication, so
 * these functions can be called only once that exists.
 */
#include "shell/ui/immagini_shell.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace plimo {

namespace {

// The drawings in IconaPulsante use fixed coordinates meant for 64, so changing this value alone
// would resize the tile and leave the symbols where they are.
constexpr int kLato = 64;  // icons are drawn at 64 pixels and scaled by the toolbar

// The ends of the tile's gradient: chiara at the top, scura at the bottom. The border is a darker
// shade of scura.
struct Tinta {
    QColor chiara;
    QColor scura;
};

// The groups of the toolbar: program, tools, books, entries.
Tinta tintaDi(int indice) {
    // The colour marks the group, not the position: 4, 8 and 21 share the amber tile. The default
    // blue also covers an index that has no symbol.
    switch (indice) {
    case 0: return {QColor(236, 96, 84), QColor(168, 40, 36)};
    case 1:
    case 2:
    case 3:
    case 5:
    case 6:
    case 7: return {QColor(110, 190, 120), QColor(40, 120, 60)};
    case 8:
    case 4:
    case 21: return {QColor(236, 186, 80), QColor(170, 110, 20)};
    default: return {QColor(96, 150, 226), QColor(30, 80, 160)};
    }
}

// The rectangle runs from 3 to 61 and its pen is 2 wide, so the border ends 2 pixels inside the
// edge and its smoothed corners are not cut off. The gradient brush stays set on the painter
// afterwards.
void tessera(QPainter& p, const Tinta& t) {
    QLinearGradient g(0, 0, 0, kLato);
    g.setColorAt(0, t.chiara);
    g.setColorAt(1, t.scura);
    p.setPen(QPen(t.scura.darker(130), 2));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(3, 3, kLato - 6, kLato - 6), 12, 12);
}

// The lines divide the height into righe + 1 equal bands. The ledger card has top 12, height 40
// and 5 lines, so they fall from about 18.7 to 45.3. With righe at 0 the sheet stays blank, as the
// calendar page needs.
void foglio(QPainter& p, const QRectF& r, int righe) {
    p.setPen(QPen(QColor(90, 90, 90), 2));
    p.setBrush(Qt::white);
    p.drawRect(r);
    p.setPen(QPen(QColor(120, 140, 170), 2));
    for (int i = 1; i <= righe; ++i) {
        const qreal y = r.top() + r.height() * i / (righe + 1);
        p.drawLine(QPointF(r.left() + 5, y), QPointF(r.right() - 5, y));
    }
}

void simbolo(QPainter& p, const QString& testo, qreal dimensione) {
    QFont f = p.font();
    f.setBold(true);
    // Sized in pixels, not points, so the letters keep their proportion to the tile at any screen
    // resolution.
    f.setPixelSize(int(dimensione));
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, 0, kLato, kLato), Qt::AlignCenter, testo);
}

}  // namespace

QIcon IconaPulsante(int indice) {
    QPixmap pm(kLato, kLato);
    // A new pixmap holds undefined pixels, and the corners outside the rounded tile must be
    // see-through.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    tessera(p, tintaDi(indice));
    const QPen bianca(Qt::white, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    switch (indice) {
    case 0:  // exit: an open door with an arrow
        // The brush is still the tile's gradient in the same coordinates, so the door blends into
        // the tile and only its white outline shows.
        p.setPen(bianca);
        p.drawRect(QRectF(16, 14, 20, 36));
        p.drawLine(QPointF(30, 32), QPointF(50, 32));
        p.drawLine(QPointF(43, 25), QPointF(50, 32));
        p.drawLine(QPointF(43, 39), QPointF(50, 32));
        break;
    case 1:  // cascade of windows
        p.setPen(QPen(QColor(40, 80, 50), 2));
        // The windows start at 12, 20 and 28, each covering part of the one before; the last, in
        // front, is pure white.
        for (int i = 0; i < 3; ++i) {
            p.setBrush(i == 2 ? QColor(Qt::white) : QColor(220, 240, 220));
            p.drawRect(QRectF(12 + i * 8, 12 + i * 8, 26, 22));
        }
        break;
    case 2: {  // calculator
        p.setPen(QPen(QColor(40, 80, 50), 2));
        p.setBrush(QColor(245, 245, 245));
        p.drawRoundedRect(QRectF(16, 10, 32, 44), 4, 4);
        p.setBrush(QColor(180, 220, 190));
        p.drawRect(QRectF(20, 14, 24, 10));
        p.setBrush(QColor(90, 90, 90));
        // Keys of 5 pixels every 8: the last row starts at 45 and ends at 50, inside the body that
        // ends at 54.
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) p.drawRect(QRectF(21 + c * 8, 29 + r * 8, 5, 5));
        break;
    }
    case 3: {  // spreadsheet grid
        p.setPen(QPen(QColor(40, 80, 50), 2));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(12, 14, 40, 36));
        // The 40 by 36 sheet is split in four each way: verticals at 22, 32 and 42, horizontals at
        // 23, 32 and 41.
        for (int i = 1; i < 4; ++i) p.drawLine(QPointF(12 + i * 10, 14), QPointF(12 + i * 10, 50));
        for (int i = 1; i < 4; ++i) p.drawLine(QPointF(12, 14 + i * 9), QPointF(52, 14 + i * 9));
        break;
    }
    case 5: {  // agenda: a calendar page
        foglio(p, QRectF(14, 16, 36, 34), 0);
        p.setBrush(QColor(200, 60, 60));
        p.setPen(Qt::NoPen);
        // The red band takes the top 9 pixels of the page; the number is centred in the 25 left
        // below it.
        p.drawRect(QRectF(14, 16, 36, 9));
        QFont f = p.font();
        f.setBold(true);
        f.setPixelSize(18);
        p.setFont(f);
        p.setPen(QColor(60, 60, 60));
        p.drawText(QRectF(14, 25, 36, 25), Qt::AlignCenter, QStringLiteral("31"));
        break;
    }
    case 6: {  // notes: a note with a folded corner
        QPainterPath nota;
        nota.moveTo(16, 12);
        nota.lineTo(48, 12);
        nota.lineTo(48, 42);
        nota.lineTo(38, 52);
        nota.lineTo(16, 52);
        nota.closeSubpath();
        p.setPen(QPen(QColor(120, 110, 40), 2));
        p.setBrush(QColor(255, 240, 140));
        p.drawPath(nota);
        p.drawLine(QPointF(22, 24), QPointF(42, 24));
        p.drawLine(QPointF(22, 32), QPointF(42, 32));
        break;
    }
    case 7: {  // parameters: a gear
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        // With the origin at the centre, every tooth is the same rectangle, turned by 45 degrees
        // each time; eight turns make the full circle. The disc drawn next covers the inner ends
        // of the teeth.
        p.translate(32, 32);
        for (int i = 0; i < 8; ++i) {
            p.drawRect(QRectF(-4, -20, 8, 10));
            p.rotate(45);
        }
        p.drawEllipse(QPointF(0, 0), 14, 14);
        // The hole is painted in the tile's dark colour, since drawing with a transparent brush
        // would leave the white disc untouched.
        p.setBrush(tintaDi(7).scura);
        p.drawEllipse(QPointF(0, 0), 6, 6);
        p.resetTransform();
        break;
    }
    case 8: {  // chart of accounts: a tree
        p.setPen(bianca);
        p.drawLine(QPointF(20, 16), QPointF(20, 48));
        p.drawLine(QPointF(20, 24), QPointF(34, 24));
        p.drawLine(QPointF(20, 36), QPointF(34, 36));
        p.drawLine(QPointF(20, 48), QPointF(34, 48));
        p.setBrush(Qt::white);
        // Each box is 8 high and starts at y - 4, which centres it on its branch.
        for (int y : {24, 36, 48}) p.drawRect(QRectF(36, y - 4, 12, 8));
        break;
    }
    case 4:  // ledger card
        foglio(p, QRectF(14, 12, 36, 40), 5);
        break;
    case 21: {  // backup: a disk
        p.setPen(QPen(QColor(90, 60, 10), 2));
        p.setBrush(QColor(60, 60, 70));
        p.drawRoundedRect(QRectF(14, 14, 36, 36), 3, 3);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(20, 14, 24, 13));
        p.setBrush(QColor(200, 200, 200));
        p.drawRect(QRectF(20, 34, 24, 16));
        break;
    }
    // From here the symbol is text: 24 pixels for two letters, 34 for the single euro sign.
    case 11: simbolo(p, QStringLiteral("MG"), 24); break;
    case 13: simbolo(p, QStringLiteral("FV"), 24); break;
    case 14: simbolo(p, QStringLiteral("FA"), 24); break;
    case 15: simbolo(p, QStringLiteral("NC"), 24); break;
    case 16: simbolo(p, QStringLiteral("NF"), 24); break;
    case 19: simbolo(p, QStringLiteral("CO"), 24); break;
    case 22: simbolo(p, QStringLiteral("IN"), 24); break;
    case 23: simbolo(p, QStringLiteral("PA"), 24); break;
    case 20: simbolo(p, QStringLiteral("€"), 34); break;
    // An unknown index still gives a usable icon, the plain blue tile.
    default: break;
    }
    // Painting ends before the pixmap is shared with the icon.
    p.end();
    return QIcon(pm);
}

QIcon IconaProgramma() {
    QPixmap pm(kLato, kLato);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    tessera(p, {QColor(96, 150, 226), QColor(30, 80, 160)});
    simbolo(p, QStringLiteral("P"), 40);
    p.end();
    return QIcon(pm);
}

QPixmap ImmagineSfondoArea() {
    QPixmap pm(420, 260);
    // Everything below is white with partial opacity on a transparent ground, so the colour of the
    // area shows through.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // A ledger page with two columns of figures, and the program's name.
    p.setPen(QPen(QColor(255, 255, 255, 90), 2));
    p.setBrush(QColor(255, 255, 255, 40));
    p.drawRoundedRect(QRectF(10, 10, 400, 240), 18, 18);
    p.setPen(QPen(QColor(255, 255, 255, 70), 1.5));
    // Seven rules 17 pixels apart, from 120 to 222; the column lines run slightly past them at
    // both ends.
    for (int i = 0; i < 7; ++i) p.drawLine(QPointF(40, 120 + i * 17), QPointF(380, 120 + i * 17));
    p.drawLine(QPointF(250, 110), QPointF(250, 225));
    p.drawLine(QPointF(315, 110), QPointF(315, 225));
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(64);
    p.setFont(f);
    p.setPen(QColor(255, 255, 255, 150));
    p.drawText(QRectF(10, 20, 400, 80), Qt::AlignCenter, QStringLiteral("Plimo"));
    p.end();
    return pm;
}

QPixmap ImmagineStile(int stile) {
    QColor alto, basso;
    switch (stile) {
    case 1: alto = QColor(0xD7, 0xF0, 0xF7); basso = QColor(0xA8, 0xD0, 0xE0); break;
    case 2: alto = QColor(0xC3, 0xE5, 0xF7); basso = QColor(0x8C, 0xB8, 0xDC); break;
    case 3: alto = QColor(0xF0, 0xF0, 0xF0); basso = QColor(0xC8, 0xC8, 0xC8); break;
    default: return {};
    }
    // The colour changes only from top to bottom, so a narrow strip is enough. The fill covers
    // every pixel, which is why no transparent fill comes first.
    QPixmap pm(64, 600);
    QPainter p(&pm);
    QLinearGradient g(0, 0, 0, pm.height());
    g.setColorAt(0, alto);
    g.setColorAt(1, basso);
    p.fillRect(pm.rect(), g);
    p.end();
    return pm;
}

}  // namespace plimo
