#include "assets/ui/lista_righe_beni.h"

#include "common/ui/kit/modulo.h"

#include <QFontMetrics>
#include <QListWidget>
#include <QStyle>

namespace plimo {

QListWidget* ListaRigheLarga(QWidget* finestra, const QString& nome, int caratteri) {
    QListWidget* lista = kit::ListaRighe(finestra, nome);
    const QStyle* stile = lista->style();
    // The text, the margins an item draws on either side, the frame and the scroll bar.
    const int margine = stile->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, lista) + 1;
    lista->setMinimumWidth(QFontMetrics(lista->font()).horizontalAdvance(QString(caratteri, u'0')) + 2 * margine +
                           2 * lista->frameWidth() + stile->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, lista) +
                           2);
    return lista;
}

}  // namespace plimo
