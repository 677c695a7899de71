// The gesture that must never save a date nobody typed: a whole date typed in a date field and left with Tab,
// a click back in the middle of that date (before its last digit), eight digits typed and the field left again.
// A field that starts again from the year's mask shows the eight digits typed from its empty mask; a field that
// keeps its date takes them from the day on: either way the date shown is the one typed last.
#pragma once

#include "banco_prova.h"

#include <QLineEdit>
#include <QPoint>
#include <QString>

namespace plimo::prova {

// The point of `campo` between its characters `posizione - 1` and `posizione`, where a click puts the caret.
inline QPoint PuntoNelTesto(QLineEdit* campo, int posizione) {
    const int caret = campo->cursorPosition();
    campo->setCursorPosition(posizione);
    const QPoint punto = campo->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
    campo->setCursorPosition(caret);
    return punto;
}

// `prima` typed into the date field `nome` and left, a click between "dd/mm/yyy" and the year's last digit,
// `dopo` (eight digits) typed and the field left. The window must be shown and active.
inline void DataRiscrittaDopoUnClic(BancoProva& banco, const QString& nome, const QString& prima, const QString& dopo) {
    banco.scrivi(nome, prima).esci(nome);
    auto* campo = banco.campo<QLineEdit>(nome);
    if (!campo) return;
    ClicDelMouse(campo, PuntoNelTesto(campo, 9));
    EXPECT_TRUE(campo->hasFocus()) << nome.toStdString();
    banco.digita(nome, dopo).esci(nome);
}

}  // namespace plimo::prova
