/*
 * Offers each key to the plugged-in functions before the ordinary line edit sees it. A function
 * that is not plugged in leaves its key to QLineEdit.
 */
#include "common/ui/campi/campo_conto.h"

#include "common/ui/campi/suggerimento.h"

#include <QKeyEvent>

namespace plimo {

CampoConto::CampoConto(QWidget* parent) : QLineEdit(parent) {}

void CampoConto::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F5 && ricercaF5_) {
        ricercaF5_(*this);
        return;
    }
    if (e->key() == Qt::Key_F9 && ricercaF9_) {
        ricercaF9_(*this);
        return;
    }
    if (completamento_ && !isReadOnly()) {
        int carattere = 0;
        if (e->key() == Qt::Key_Backspace)
            carattere = 8;
        else if (!e->text().isEmpty() && e->text().at(0).isPrint() &&
                 !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            carattere = e->text().at(0).unicode();
        // Still 0 for arrows, Enter or Ctrl and Alt combinations, which skip the completion.
        if (carattere != 0) {
            QString testo = text();
            int inizio = hasSelectedText() ? selectionStart() : cursorPosition();
            int lunghezza = hasSelectedText() ? selectedText().size() : 0;
            // The function works on copies: with a result other than 0 they are dropped and the
            // key is handled as usual.
            if (completamento_(testo, inizio, lunghezza, carattere) == 0) {
                setText(testo);
                if (lunghezza > 0)
                    setSelection(inizio, std::min<int>(lunghezza, int(testo.size()) - inizio));
                else
                    setCursorPosition(inizio);
                return;
            }
        }
    }
    QLineEdit::keyPressEvent(e);
}

void CampoConto::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    if (ricercaF5_) SuggerimentoF5();
}

void CampoConto::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    // A popup, such as the context menu, takes the focus briefly, so the hint stays.
    if (ricercaF5_ && e->reason() != Qt::PopupFocusReason) CancellaSuggerimento();
}

}  // namespace plimo
