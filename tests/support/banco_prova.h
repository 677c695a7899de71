// The test bench of a window: finds a field or a button by its control name (its objectName), types into it,
// presses keys and buttons, leaves fields as the user's Tab would, and answers the window's questions through
// the scripted services. Every step fails the test when the control is missing.
//     BancoProva banco(finestra);
//     banco.scrivi("text1", "12/03/2024").esci("text1");
//     banco.rispondi(6).premi("command1");
//     EXPECT_EQ(banco.fuoco(), banco.campo("conto(1)"));
#pragma once

#include "servizi_prova.h"

#include <QPoint>
#include <QString>
#include <QWidget>

#include <optional>

#include <gtest/gtest.h>

class QAbstractButton;

namespace plimo::prova {

// The application object of the window tests (made once, offscreen in the tests' environment).
void AssicuraApplicazioneFinestre();

// A click of the left button on `w` at `punto` (its centre when not given), delivered as the window system
// delivers one: the focus goes where a person's click gives it before `w` sees the press. A slow click lets the
// event loop run between the press and the release, as a person's button held down for a moment does.
void ClicDelMouse(QWidget* w, std::optional<QPoint> punto = std::nullopt, bool lento = false);
// The focus moved to `w` as the gesture of `motivo` moves it (Tab, Shift+Tab, a click, a letter), with setFocus.
void MossaVerso(QWidget* w, Qt::FocusReason motivo = Qt::TabFocusReason);
// The same, and `w` sent its focus-in of that gesture, so that it is entered in a window that is not the active one.
void EntraCon(QWidget* w, Qt::FocusReason motivo = Qt::TabFocusReason);
// `w` left as Tab leaves it: the focus moves to the next control (a field that refuses takes it back); in a window
// that is not the active one the field's focus-out is sent to it.
void EsceCon(QWidget* w, Qt::FocusReason motivo = Qt::TabFocusReason);
// Another window brought in front of `finestra` for a moment, then `finestra` made the active window again, as a
// person switching windows does.
void UnAltraFinestraDavanti(QWidget& finestra);

class BancoProva {
public:
    // The window under test, shown (offscreen in the tests); the services answer its questions.
    BancoProva(QWidget& finestra, ServiziProva& servizi);

    // The control named `nome` (nullptr and a test failure when it does not exist or is not a T).
    template <class T = QWidget>
    T* campo(const QString& nome) const {
        T* trovato = finestra_.findChild<T*>(nome);
        if (!trovato) ADD_FAILURE() << "no control named " << nome.toStdString();
        return trovato;
    }

    // Gives the field the focus, empties it and types `testo` key by key.
    BancoProva& scrivi(const QString& nome, const QString& testo);
    // Types `testo` key by key where the field's caret stands.
    BancoProva& digita(const QString& nome, const QString& testo);
    // Presses one key in a field (F5, F9, Enter, Esc, Backspace ...); the keypad point is Qt::Key_Period with
    // Qt::KeypadModifier.
    BancoProva& tasto(const QString& nome, int tasto, Qt::KeyboardModifiers modificatori = Qt::NoModifier);
    // Leaves the field as Tab does: the focus moves to the next control (a field that refuses takes it back)
    // and the field's LostFocus runs.
    BancoProva& esci(const QString& nome);
    // Makes the window the active one, gives `primo` the focus and presses Tab `passi` times as the user does:
    // the names of the controls the focus stood on, `primo` first.
    QStringList tab(const QString& primo, int passi);
    // Clicks a button without moving the focus, as its accelerator (Alt+R) does.
    BancoProva& premi(const QString& nome);
    // Clicks a control with the mouse: the focus moves to it first when it takes focus on a click.
    BancoProva& clicca(const QString& nome);
    // The answers of the next questions, in order (6 Sì, 7 No, 1 OK, 2 Annulla, 0 closed without answer).
    BancoProva& rispondi(std::initializer_list<int> risposte);

    QString testo(const QString& nome) const;
    // The control that holds (or will hold when the window is active) the focus.
    QWidget* fuoco() const { return finestra_.focusWidget(); }
    // The messages shown so far, and the last one's text.
    const std::vector<MessaggioMostrato>& messaggi() const { return servizi_.messaggi; }
    QString ultimoMessaggio() const { return servizi_.messaggi.empty() ? QString() : servizi_.messaggi.back().testo; }

private:
    void invia(QWidget* w, int tasto, Qt::KeyboardModifiers modificatori, const QString& testo);

    QWidget& finestra_;
    ServiziProva& servizi_;
};

}  // namespace plimo::prova
