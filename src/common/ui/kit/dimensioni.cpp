#include "common/ui/kit/dimensioni.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLayout>
#include <QLineEdit>
#include <QListView>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QTreeView>

#include <algorithm>

namespace plimo::kit {

namespace {

QRect Schermo(const QWidget* w) {
    QScreen* s = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    return s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
}

// The width a list, tree or table needs to show its entries whole (with a vertical scroll bar).
int LarghezzaContenuto(QAbstractItemView* vista) {
    int contenuto = 0;
    if (auto* albero = qobject_cast<QTreeView*>(vista)) {
        const int colonne = albero->model() ? albero->model()->columnCount() : 0;
        for (int c = 0; c < colonne; ++c)
            if (!albero->isColumnHidden(c))
                contenuto += std::max(vista->sizeHintForColumn(c), albero->header()->sectionSizeHint(c));
    } else if (auto* tabella = qobject_cast<QTableView*>(vista)) {
        const int colonne = tabella->model() ? tabella->model()->columnCount() : 0;
        for (int c = 0; c < colonne; ++c)
            if (!tabella->isColumnHidden(c)) contenuto += tabella->columnWidth(c);
        if (tabella->verticalHeader()->isVisible()) contenuto += tabella->verticalHeader()->sizeHint().width();
    } else if (qobject_cast<QListView*>(vista)) {
        contenuto = vista->sizeHintForColumn(0);
    }
    if (contenuto <= 0) return 0;
    return contenuto + 2 * vista->frameWidth() + vista->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4;
}

}  // namespace

int LarghezzaTitolo(const QWidget* w, const QString& titolo) {
    const QFontMetrics fm(QApplication::font("QMdiSubWindowTitleBar"));
    const int pulsante = std::max(16, w->style()->pixelMetric(QStyle::PM_TitleBarHeight));
    // The icon and three buttons (minimise, maximise, close), with the bar's margins.
    return fm.horizontalAdvance(titolo) + 4 * pulsante + 24;
}

void Dimensiona(QWidget* w) {
    const QRect schermo = Schermo(w);
    const int massima = schermo.width() * 9 / 10;
    for (QAbstractItemView* vista : w->findChildren<QAbstractItemView*>()) {
        if (vista->isHidden() && vista->testAttribute(Qt::WA_WState_ExplicitShowHide)) continue;
        const int necessaria = std::min(LarghezzaContenuto(vista), massima - 40);
        if (necessaria > vista->sizeHint().width() && necessaria > vista->minimumWidth())
            vista->setMinimumWidth(necessaria);
    }
    for (QLineEdit* campo : w->findChildren<QLineEdit*>()) {
        if (campo->text().isEmpty() || campo->echoMode() != QLineEdit::Normal) continue;
        if (!campo->hasFocus()) campo->setCursorPosition(0);  // a long text shows its beginning
        if (!campo->isReadOnly()) continue;
        const QFontMetrics fm(campo->font());
        const int necessaria = std::min(fm.horizontalAdvance(campo->text()) + 16, massima / 2);
        if (necessaria > campo->minimumWidth() && necessaria > campo->sizeHint().width())
            campo->setMinimumWidth(necessaria);
    }
    if (QLayout* l = w->layout()) l->activate();
    QSize voluta = w->sizeHint().expandedTo(w->minimumSizeHint());
    if (!voluta.isValid()) voluta = w->size();
    voluta.setWidth(std::max(voluta.width(), LarghezzaTitolo(w, w->windowTitle())));
    voluta = voluta.expandedTo(w->minimumSize());
    voluta = voluta.boundedTo(QSize(massima, schermo.height() * 9 / 10)).boundedTo(w->maximumSize());
    if (w->testAttribute(Qt::WA_Resized)) voluta = voluta.expandedTo(w->size());
    w->resize(voluta);
}

void CentraSu(QWidget* w, const QWidget* riferimento, int divisoreAlto) {
    if (divisoreAlto <= 0) divisoreAlto = 2;
    const QRect schermo = Schermo(w);
    const QRect base = riferimento ? riferimento->frameGeometry() : schermo;
    const QSize dimensione = w->frameGeometry().size().isValid() ? w->frameGeometry().size() : w->size();
    int sinistra = base.left() + (base.width() - dimensione.width()) / 2;
    int alto = base.top() + std::max(0, (base.height() - dimensione.height()) / divisoreAlto);
    sinistra = std::clamp(sinistra, schermo.left(), std::max(schermo.left(), schermo.right() + 1 - dimensione.width()));
    alto = std::clamp(alto, schermo.top(), std::max(schermo.top(), schermo.bottom() + 1 - dimensione.height()));
    w->move(sinistra, alto);
}

}  // namespace plimo::kit
