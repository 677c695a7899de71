// The user's way into a date field that already shows a whole date: a click between "202" and the year's last
// digit, eight digits typed, Tab. Whatever the field does on entry (starting again from the year's mask, or
// keeping its date with the caret put at the day), what it shows then is the eight digits typed.
#pragma once

#include "banco_prova.h"

#include "common/ui/campi/campo_data.h"

#include <QCoreApplication>

namespace plimo::prova {

// The point of field `campo` where a click puts the caret between the ninth and the tenth character it shows
// ("dd/mm/202|4"): the middle of the stretch the field itself maps to that position.
inline QPoint DentroLAnno(CampoData* campo) {
    const int y = campo->rect().center().y();
    int primo = -1, ultimo = -1;
    for (int x = 0; x < campo->width(); ++x) {
        const int posizione = campo->cursorPositionAt(QPoint(x, y));
        if (posizione > 9) break;
        if (posizione < 9) continue;
        if (primo < 0) primo = x;
        ultimo = x;
    }
    EXPECT_GE(primo, 0) << "no point of the field puts the caret in the year";
    return QPoint((primo + ultimo) / 2, y);
}

// Clicks date field `nome` (the focus elsewhere in its window: the click enters it) in the middle of its year,
// types `cifre` and leaves it with Tab. The text the field showed right after the typing.
inline QString DataCliccataERiscritta(BancoProva& banco, const QString& nome, const QString& cifre) {
    auto* campo = banco.campo<CampoData>(nome);
    if (!campo) return {};
    QCoreApplication::processEvents();  // what the last step left to the event loop runs before the user acts
    EXPECT_FALSE(campo->hasFocus()) << nome.toStdString() << " already holds the focus: the click would not enter it";
    ClicDelMouse(campo, DentroLAnno(campo));
    QCoreApplication::processEvents();
    EXPECT_TRUE(campo->hasFocus()) << nome.toStdString();
    banco.digita(nome, cifre);
    const QString mostrata = campo->testo();
    banco.tasto(nome, Qt::Key_Tab);
    QCoreApplication::processEvents();
    return mostrata;
}

}  // namespace plimo::prova
