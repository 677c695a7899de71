// The gesture that must never save a date nobody typed, for the date fields of every window: a whole date typed
// and left with Tab, a click back in the middle of its year (between "202" and "6"), eight digits typed there and
// Tab again. A field that starts afresh on every entry starts again from its mask; one that keeps its date has the
// caret put at the day: either way the field holds the eight digits typed last, and that is the date used.
#pragma once

#include "banco_prova.h"

#include <QCoreApplication>
#include <QLineEdit>

namespace plimo::prova {

// A click that enters the date field `nome` of `finestra` between the ninth and the tenth character it shows
// ("17/12/202|6"), as a person clicks back into a date to correct it.
inline void ClicNellAnno(QWidget& finestra, BancoProva& banco, const QString& nome) {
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
}

// The whole gesture on the date field `nome`: when `prima` is given it is typed and the field left first; then
// the click in the year, `cifre` typed where the caret stands, and the field left as Tab does.
inline void CorreggiLaData(QWidget& finestra, BancoProva& banco, const QString& nome, const QString& cifre,
                           const QString& prima = {}) {
    if (!prima.isEmpty()) {
        banco.scrivi(nome, prima).esci(nome);
        QCoreApplication::processEvents();  // the date is checked once the focus has moved
    }
    ClicNellAnno(finestra, banco, nome);
    banco.digita(nome, cifre);
    banco.esci(nome);
    QCoreApplication::processEvents();
}

}  // namespace plimo::prova
