// A window that filters a field's focus-out to check what was typed lets the field handle the exit itself first
// (its own formatting, its type-ahead closing), then checks the field's final text.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

namespace plimo::kit {

// Sends `evento` to `campo` with the window's filter `filtro` set aside meanwhile, so the field's own handling
// runs before the window's check.
inline void UscitaPrimaAlCampo(QObject* campo, QEvent* evento, QObject* filtro) {
    campo->removeEventFilter(filtro);
    QCoreApplication::sendEvent(campo, evento);
    campo->installEventFilter(filtro);
}

}  // namespace plimo::kit
