// How the windows answer the keyboard, alike everywhere: Esc, the pick lists, the fields that hold a proposal.
//     kit::EscChiude(this);                        // Esc anywhere in the window closes it
//     kit::EscChiude(this, text1);                 // only Esc in text1 closes it
//     kit::TastoEsc(this);                         // Esc does nothing (only the buttons close the window)
//     kit::ListaDiScelta(List1);                   // Enter or Space on a line does what a double click does
//     kit::RigaScelta(List1, mostra);              // a line clicked or reached with the keys is shown
//     kit::SelezionaEntrando(protocollo);          // the proposal is selected, so typing replaces it
//     kit::VirgolaDalTastierino(descrizione);      // the keypad's decimal point types a comma
#pragma once

#include <functional>

class QAbstractItemView;
class QKeyEvent;
class QListWidget;
class QListWidgetItem;
class QLineEdit;
class QWidget;

namespace plimo::kit {

// Esc pressed in `dove` (a window, or the one field of it that takes the key) runs `azione`; without an action
// Esc does nothing there.
void TastoEsc(QWidget* dove, std::function<void()> azione = {});

// Esc pressed in `dove` (the whole window when null) closes `finestra` as its close box would.
void EscChiude(QWidget* finestra, QWidget* dove = nullptr);

// Enter, Return or Space on the current line of the pick list `lista` does what a double click on it does; a Space
// typed within a name being typed to find a line is one of its letters.
void ListaDiScelta(QAbstractItemView* lista);

// A line of `lista` chosen with the mouse or with the keys (the highlighted line, once selected) is handed to
// `mostra`, so that what the window shows and acts on always follows the line the user sees chosen; a click on
// the line already chosen hands it again.
void RigaScelta(QListWidget* lista, std::function<void(QListWidgetItem*)> mostra);

// Whether the key `e`, pressed in a field that takes digits alone, is a character typed that is no digit: then it
// has beeped, and the caller drops the key. Backspace, Tab and Shift+Tab pass, and so do the shortcuts (Ctrl, Alt
// or Meta held): a paste is the field's own, read whole.
bool NonCifraBattuta(const QKeyEvent* e);

// The field selects its whole text whenever it takes the focus, by the keyboard or by the mouse (the click that
// brings the focus keeps it selected; a later click places the caret): a number or an amount the program proposes
// there is replaced by what the user types.
void SelezionaEntrando(QLineEdit* campo);

// The keypad's decimal point typed in `campo` (a field, or a text box) becomes a comma, so that what is typed
// with the keypad reads the same in every field of a window, its descriptions included.
void VirgolaDalTastierino(QWidget* campo);

}  // namespace plimo::kit
