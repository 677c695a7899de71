// The end of a window test: every top-level window is closed through its own close handling (so what it
// stores on closing is stored), deleted, and the deferred deletions run, so that the next test starts with
// no window left over.
#pragma once

#include <QApplication>
#include <QWidget>

namespace plimo::prova {

inline void ChiudiFinestreProva() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        w->close();
        if (w->windowType() != Qt::Popup) w->deleteLater();
    }
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

}  // namespace plimo::prova
