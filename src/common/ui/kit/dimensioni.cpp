#include "common/ui/kit/dimensioni.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLayout>
#include <QLineEdit>
#include <QListView>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QTreeView>

#include <algorithm>

namespace plimo::kit {

namespace {

// The width a list, tree or table needs to show its entries whole (with a vertical scroll bar).
int LarghezzaContenuto(QAbstractItemView* vista) {
    int contenuto = 0;
    if (auto* albero = qobject_cast<QTreeView*>(vista)) {
        const int colonne = albero->model() ? albero->model()->columnCount() : 0;
        // A column keeps the width it was given (the width of what it lists), even while the tree is empty.
        for (int c = 0; c < colonne; ++c)
            if (!albero->isColumnHidden(c))
                contenuto += std::max({vista->sizeHintForColumn(c), albero->header()->sectionSizeHint(c),
                                       albero->columnWidth(c)});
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

class AreaScorrevole : public QScrollArea {
public:
    explicit AreaScorrevole(QWidget* contenuto) {
        setObjectName(QStringLiteral("scorrimento") + contenuto->objectName());
        setFrameShape(QFrame::NoFrame);
        setFocusPolicy(Qt::NoFocus);
        setWidgetResizable(true);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        setAutoFillBackground(false);
        viewport()->setAutoFillBackground(false);
        contenuto->setAutoFillBackground(false);
        setWidget(contenuto);
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* ora) {
            if (ora && widget() && widget()->isAncestorOf(ora)) ensureWidgetVisible(ora);
        });
    }

    QSize sizeHint() const override {
        if (!widget()) return QScrollArea::sizeHint();
        return widget()->sizeHint() + QSize(barra(), 0);
    }
    QSize minimumSizeHint() const override {
        if (!widget()) return QScrollArea::minimumSizeHint();
        const QSize intero = widget()->sizeHint();
        return {widget()->minimumSizeHint().width() + barra(), std::min(intero.height(), std::max(intero.height() / 4, 80))};
    }

private:
    // Room for the vertical scroll bar, so that showing it does not take away width.
    int barra() const { return style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this) + 2; }
};

}  // namespace

QRect Schermo(const QWidget* w) {
    QScreen* s = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    return s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
}

QScrollArea* Scorrevole(QWidget* contenuto) { return new AreaScorrevole(contenuto); }

void ColonnaPer(QAbstractItemView* vista, int colonna, const QString& campione) {
    // The cell's own margins, as the style draws an item.
    const int margine = 2 * (vista->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, vista) + 1) + 8;
    const int testo = QFontMetrics(vista->font()).horizontalAdvance(campione) + margine;
    if (auto* albero = qobject_cast<QTreeView*>(vista)) {
        const int voluta = std::max({testo, albero->header()->sectionSizeHint(colonna), albero->columnWidth(colonna)});
        albero->setColumnWidth(colonna, voluta);
    } else if (auto* tabella = qobject_cast<QTableView*>(vista)) {
        const int voluta =
            std::max({testo, tabella->horizontalHeader()->sectionSizeHint(colonna), tabella->columnWidth(colonna)});
        tabella->setColumnWidth(colonna, voluta);
    } else if (qobject_cast<QListView*>(vista)) {
        const int voluta =
            testo + 2 * vista->frameWidth() + vista->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, vista);
        vista->setMinimumWidth(std::max(voluta, vista->minimumWidth()));
    }
}

QString TitoloDellaBarra(const QString& titolo) {
    // Qt gives the window manager the title followed by the name the program set for itself, unless the title
    // already ends with it.
    const QString nome = QGuiApplication::applicationDisplayName();
    if (nome.isEmpty() || nome == QCoreApplication::applicationName() || titolo.endsWith(nome)) return titolo;
    return titolo.isEmpty() ? nome : titolo + QStringLiteral(" \u2014 ") + nome;
}

int LarghezzaTitolo(const QWidget* w, const QString& titolo) {
    // Title bars draw their caption in a bold font, a window manager's often a little larger than the text's.
    QFont carattere = QApplication::font("QMdiSubWindowTitleBar");
    carattere.setBold(true);
    if (w->isWindow() && carattere.pointSizeF() > 0) carattere.setPointSizeF(carattere.pointSizeF() * 1.15);
    const QFontMetrics fm(carattere);
    const int pulsante = std::max(24, w->style()->pixelMetric(QStyle::PM_TitleBarHeight));
    // The icon and three buttons (minimise, maximise, close), with the bar's margins.
    return fm.horizontalAdvance(w->isWindow() ? TitoloDellaBarra(titolo) : titolo) + 4 * pulsante + 32;
}

QSize Dimensiona(QWidget* w, QSize libero) {
    if (!libero.isValid() || libero.isEmpty()) {
        const QRect schermo = Schermo(w);
        libero = QSize(schermo.width() * 9 / 10, schermo.height() * 9 / 10);
    }
    const int massima = libero.width();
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
    // The widths given above reach every layout, nested ones included, before the window's size is asked.
    for (QWidget* figlio : w->findChildren<QWidget*>()) figlio->updateGeometry();
    for (QLayout* l : w->findChildren<QLayout*>()) l->invalidate();
    if (QLayout* l = w->layout()) l->activate();
    QSize voluta = w->sizeHint().expandedTo(w->minimumSizeHint());
    if (!voluta.isValid()) voluta = w->size();
    voluta.setWidth(std::max(voluta.width(), LarghezzaTitolo(w, w->windowTitle())));
    voluta = voluta.expandedTo(w->minimumSize());
    if (w->testAttribute(Qt::WA_Resized)) voluta = voluta.expandedTo(w->size());
    voluta = voluta.boundedTo(libero).boundedTo(w->maximumSize());
    w->resize(voluta);
    return voluta;
}

}  // namespace plimo::kit
