#include "office/ui/foglio_anteprima.h"

#include "common/ui/disegno_report.h"

#include <QPainter>

#include <algorithm>
#include <utility>

namespace plimo {

namespace {

constexpr int BordoAnteprima = 8;  // the grey around the sheet, in pixels

}  // namespace

FoglioAnteprima::FoglioAnteprima(QWidget* parent) : QWidget(parent) { setMinimumSize(120, 160); }

void FoglioAnteprima::mostra(DocumentoReport documento) {
    documento_ = std::move(documento);
    update();
}

void FoglioAnteprima::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(128, 128, 128));
    if (documento_.pagine().isEmpty()) return;
    const PaginaReport& pagina = documento_.pagine().first();
    // The sheet in pixels of this device at its own size, then scaled to stand whole in the room there is.
    const double larghezza = pagina.larghezza * logicalDpiX() / 25.4, altezza = pagina.altezza * logicalDpiY() / 25.4;
    if (larghezza <= 0 || altezza <= 0) return;
    const double scala = std::min((width() - 2.0 * BordoAnteprima) / larghezza, (height() - 2.0 * BordoAnteprima) / altezza);
    if (scala <= 0) return;
    const QRectF foglio((width() - larghezza * scala) / 2, (height() - altezza * scala) / 2, larghezza * scala, altezza * scala);
    p.fillRect(foglio.translated(3, 3), QColor(64, 64, 64));
    p.fillRect(foglio, Qt::white);
    p.setClipRect(foglio);
    p.translate(foglio.topLeft());
    p.scale(scala, scala);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    DisegnaPagina(p, pagina);
}

}  // namespace plimo
