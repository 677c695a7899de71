// The gesture that must never save a date nobody typed, for the date fields of every window: a whole date typed
// and left with Tab, a click back in the middle of its year (between "202" and "6"), eight digits typed there and
// Tab again. A field that starts afresh on every entry starts again from its mask; one that keeps its date has the
// caret put at the day: either way the field holds the eight digits typed last, and that is the date used.
#pragma once

#include "banco_prova.h"

#include <QCoreApplication>
#include <QLineEdit>

namespace plimo::prova {

// Clicks the date field `nome` of `finestra` between the ninth and the tenth character it shows ("17/12/202|6"),
// types `cifre` where the caret then stands and leaves the field as Tab does. When `prima` is given, it is typed
// into the field and left first.
inline void CorreggiLaData(QWidget& finestra, BancoProva& banco, const QString& nome, const QString& cifre,
                           const QString& prima = {}) {
    if (!prima.isEmpty()) {
        banco.scrivi(nome, prima).esci(nome);
        QCoreApplication::processEvents();  // the date is checked once the focus has moved
    }
    finestra.activateWindow();
    QCoreApplication::processEvents();
    auto* campo = banco.campo<QLineEdit>(nome);
    if (!campo) return;
    EXPECT_FALSE(campo->hasFocus()) << nome.toStdString() << ": the click is to enter the field";
    const int caret = campo->cursorPosition();
    campo->setCursorPosition(9);
    const QPoint nellAnno = campo->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
    campo->setCursorPosition(caret);
    ClicDelMouse(campo, nellAnno);
    EXPECT_TRUE(campo->hasFocus()) << nome.toStdString();
    banco.digita(nome, cifre);
    banco.esci(nome);
    QCoreApplication::processEvents();
}

}  // namespace plimo::prova
