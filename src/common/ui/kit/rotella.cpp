#include "common/ui/kit/rotella.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QPointer>

namespace plimo::kit {

namespace {

class FiltroRotella : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override {
        const QEvent::Type tipo = evento->type();
        if (tipo != QEvent::Wheel && tipo != QEvent::Polish) return false;
        // A combo box or a spin box: both change their value under the wheel.
        auto* scelta = qobject_cast<QWidget*>(oggetto);
        if (!qobject_cast<QComboBox*>(oggetto) && !qobject_cast<QAbstractSpinBox*>(oggetto)) return false;
        if (tipo == QEvent::Polish) {
            // The wheel gives no focus: a click or Tab does.
            if (scelta->focusPolicy() == Qt::WheelFocus) scelta->setFocusPolicy(Qt::StrongFocus);
            return false;
        }
        if (scelta->hasFocus()) return false;
        // Left to what holds the combo (a scroll area scrolls on).
        evento->ignore();
        return true;
    }
};

QPointer<FiltroRotella> filtroRotella;

}  // namespace

void RotellaSoloConFuoco() {
    if (filtroRotella || !qApp) return;
    filtroRotella = new FiltroRotella(qApp);
    qApp->installEventFilter(filtroRotella);
}

}  // namespace plimo::kit
