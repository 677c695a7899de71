/*
 * Replaces the keypad's decimal point with a comma before the field sees it, on both press and
 * release. The filter is a child of the field and is destroyed with it.
 */
#include "assets/ui/virgola_tastierino.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace plimo {

namespace {

class Virgola : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease) return false;
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() != Qt::Key_Period || !(k->modifiers() & Qt::KeypadModifier)) return false;
        QKeyEvent virgola(e->type(), Qt::Key_Comma, k->modifiers() & ~Qt::KeypadModifier, QStringLiteral(","),
                          k->isAutoRepeat(), static_cast<ushort>(k->count()));
        // The new event passes through this same filter, which lets it by because its key is a
        // comma.
        QCoreApplication::sendEvent(o, &virgola);
        return true;
    }
};

}  // namespace

void VirgolaDalTastierino(QLineEdit* campo) { campo->installEventFilter(new Virgola(campo)); }

}  // namespace plimo
