#include "common/ui/kit/tastiera.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace plimo::kit {

namespace {

// Enter, Tab and the arrows count with no modifier but the keypad's.
bool senzaModificatori(const QKeyEvent* k) { return !(k->modifiers() & ~Qt::KeypadModifier); }

// A dialog of the program's own (not one of Qt's: file, colour, font, print, input ...).
bool dialogoDelProgramma(const QWidget* w) {
    const auto* dialogo = qobject_cast<const QDialog*>(w->window());
    if (!dialogo) return false;
    const QByteArray classe(dialogo->metaObject()->className());
    return classe == "QDialog" || classe.startsWith("plimo::");
}

// Enter on a focused push or tool button presses it.
bool premePulsante(QObject* o) {
    auto* pulsante = qobject_cast<QAbstractButton*>(o);
    if (!pulsante || !(qobject_cast<QPushButton*>(o) || qobject_cast<QToolButton*>(o))) return false;
    if (!pulsante->isEnabled()) return false;
    pulsante->click();
    return true;
}

class FiltroTastiera : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Polish) {
            // No button of a dialog becomes the default by standing first or by holding the focus: Enter presses
            // the focused button (below) and a default the window itself chose.
            if (auto* p = qobject_cast<QPushButton*>(o); p && dialogoDelProgramma(p)) p->setAutoDefault(false);
            return false;
        }
        if (e->type() != QEvent::KeyPress || !o->isWidgetType()) return false;
        const auto* k = static_cast<QKeyEvent*>(e);
        switch (k->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: return senzaModificatori(k) && premePulsante(o);
        default: break;
        }
        return false;
    }
};

QPointer<FiltroTastiera> filtroTastiera;

}  // namespace

void TastieraComune() {
    if (filtroTastiera || !qApp) return;
    filtroTastiera = new FiltroTastiera(qApp);
    qApp->installEventFilter(filtroTastiera);
}

}  // namespace plimo::kit
