// The user's gesture that must never save a date nobody typed: a whole date typed and left with Tab, a click back
// in the middle of its year (between "202" and the year's last digit), eight digits typed there, Tab again. A
// field that starts afresh at every entry starts again from its mask; one that keeps its date has the caret put at
// the whole date selected (the caret at the day in an untouched mask): either way the field holds the eight digits
// typed last, and that is the date used.
#pragma once

#include "banco_prova.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPoint>
#include <QString>

#include <string>

namespace plimo::prova {

// The point of `campo` between its characters `posizione - 1` and `posizione`, where a click puts the caret.
inline QPoint PuntoNelTesto(QLineEdit* campo, int posizione) {
    const int caret = campo->cursorPosition();
    campo->setCursorPosition(posizione);
    const QPoint punto = campo->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
    campo->setCursorPosition(caret);
    return punto;
}

// What is typed next in `campo` is a whole date: its whole date selected, or the caret at the day with nothing
// selected (an untouched mask, or a date entered by the keyboard).
inline bool ProntaPerUnaData(const QLineEdit* campo) {
    if (campo->hasSelectedText()) return campo->selectionStart() == 0 && campo->selectedText() == campo->displayText();
    return campo->cursorPosition() == 0;
}

// A click in `campo` between the ninth and the tenth character it shows ("17/12/202|6"), as a person clicks back
// into a date to correct it; the click is to enter the field. The checks it leaves waiting on the field left have
// not run yet: the caller lets them run where its user would.
inline void ClicNellAnno(QLineEdit* campo) {
    EXPECT_FALSE(campo->hasFocus()) << campo->objectName().toStdString() << ": the click is to enter the field";
    ClicDelMouse(campo, PuntoNelTesto(campo, 9));
    EXPECT_TRUE(campo->hasFocus()) << campo->objectName().toStdString();
}

// The same click on the date field `nome` of `finestra`, made the active window first.
inline void ClicNellAnno(QWidget& finestra, BancoProva& banco, const QString& nome) {
    finestra.activateWindow();
    QCoreApplication::processEvents();
    if (auto* campo = banco.campo<QLineEdit>(nome)) ClicNellAnno(campo);
}

// The whole gesture on the date field `nome`: when `prima` is given it is typed and the field left first; then
// the click in the year, `cifre` typed where the caret stands, and the field left as Tab does. The text the field
// showed right after the typing.
inline QString CorreggiLaData(QWidget& finestra, BancoProva& banco, const QString& nome, const QString& cifre,
                              const QString& prima = {}) {
    if (!prima.isEmpty()) {
        banco.scrivi(nome, prima).esci(nome);
        QCoreApplication::processEvents();  // the date is checked once the focus has moved
    }
    ClicNellAnno(finestra, banco, nome);
    banco.digita(nome, cifre);
    const QString mostrata = banco.testo(nome);
    banco.esci(nome);
    QCoreApplication::processEvents();
    return mostrata;
}

// What the click left in the field before the digits were typed.
struct DopoIlClic {
    std::string mostrata;
    int cursore = -1;
    bool tuttaSelezionata = false;
    // What is typed next is a whole date: the whole date selected, or the caret at the day of an untouched mask.
    bool prontaPerUnaData() const { return tuttaSelezionata || cursore == 0; }
};

// The gesture with Tab keys: `prima` typed (the field entered by Tab) and left by a Tab key, the click, `seconda`
// typed, a Tab key again; what the click left in the field.
inline DopoIlClic RiscriviDopoIlClic(QWidget& finestra, BancoProva& banco, const QString& nome, const QString& prima,
                                     const QString& seconda) {
    auto* campo = banco.campo<QLineEdit>(nome);
    if (!campo) return {};
    finestra.activateWindow();
    QCoreApplication::processEvents();
    banco.scrivi(nome, prima).tasto(nome, Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_FALSE(campo->hasFocus()) << nome.toStdString() << " refused " << prima.toStdString();
    ClicNellAnno(campo);
    QCoreApplication::processEvents();
    DopoIlClic dopo{campo->displayText().toStdString(), campo->cursorPosition(),
                    campo->selectionStart() == 0 && campo->selectedText() == campo->displayText()};
    banco.digita(nome, seconda).tasto(nome, Qt::Key_Tab);
    QCoreApplication::processEvents();
    return dopo;
}

// The click in the year of the date field `nome` (the focus elsewhere in its window), `cifre` typed and a Tab key:
// the text the field showed right after the typing.
inline QString DataCliccataERiscritta(BancoProva& banco, const QString& nome, const QString& cifre) {
    auto* campo = banco.campo<QLineEdit>(nome);
    if (!campo) return {};
    QCoreApplication::processEvents();  // what the last step left to the event loop runs before the user acts
    ClicNellAnno(campo);
    QCoreApplication::processEvents();
    banco.digita(nome, cifre);
    const QString mostrata = campo->displayText();
    banco.tasto(nome, Qt::Key_Tab);
    QCoreApplication::processEvents();
    return mostrata;
}

}  // namespace plimo::prova
