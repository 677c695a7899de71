// The user's gesture that must never save a date nobody typed: a whole date typed into a date field and left with
// Tab, a click back in the middle of it (between "202" and the year's last digit), eight digits typed, Tab. A field
// that starts again from the year's mask shows the mask after the click; one that keeps its date shows it with the
// caret at the day; either way the field ends with the eight digits typed.
#pragma once

#include "banco_prova.h"

#include <QCoreApplication>
#include <QLineEdit>

#include <string>

namespace plimo::prova {

// What the click left in the field before the digits were typed.
struct DopoIlClic {
    std::string mostrata;
    int cursore = -1;
};

// The gesture on the field `nome` of `finestra`: `prima` typed (the field entered by Tab) and left by a Tab key,
// the click, `seconda` typed, a Tab key again.
inline DopoIlClic RiscriviDopoIlClic(QWidget& finestra, BancoProva& banco, const QString& nome, const QString& prima,
                                     const QString& seconda) {
    auto* campo = banco.campo<QLineEdit>(nome);
    if (!campo) return {};
    finestra.activateWindow();
    QCoreApplication::processEvents();
    banco.scrivi(nome, prima).tasto(nome, Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_FALSE(campo->hasFocus()) << nome.toStdString() << " refused " << prima.toStdString();
    // Between "dd/mm/202" and the year's last digit, where the characters are drawn.
    const QRect dentro = campo->contentsRect();
    const QFontMetrics metrica = campo->fontMetrics();
    const QPoint punto(dentro.left() + 4 + metrica.horizontalAdvance(campo->displayText().left(9)), dentro.center().y());
    ClicDelMouse(campo, punto);
    QCoreApplication::processEvents();
    EXPECT_TRUE(campo->hasFocus()) << nome.toStdString();
    DopoIlClic dopo{campo->displayText().toStdString(), campo->cursorPosition()};
    banco.digita(nome, seconda).tasto(nome, Qt::Key_Tab);
    QCoreApplication::processEvents();
    return dopo;
}

}  // namespace plimo::prova
