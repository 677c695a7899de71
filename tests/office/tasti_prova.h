// Keys delivered to an office window's field as the window system delivers them.
#pragma once

#include <QCoreApplication>
#include <QKeyEvent>
#include <QString>
#include <QWidget>

namespace plimo::prova {

// A key pressed and released with its modifiers and its text (AltGr's letters come with Control and Alt).
inline void Premi(QWidget* w, int tasto, Qt::KeyboardModifiers modificatori, const QString& testo) {
    QKeyEvent giu(QEvent::KeyPress, tasto, modificatori, testo);
    QCoreApplication::sendEvent(w, &giu);
    QKeyEvent su(QEvent::KeyRelease, tasto, modificatori, testo);
    QCoreApplication::sendEvent(w, &su);
}

}  // namespace plimo::prova
