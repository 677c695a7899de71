/*
 * Passes pasted and dropped data to InserisciDati with a copy of the text cursor, and puts that
 * cursor back only when the insertion succeeds.
 */
#include "office/ui/editor_ricco.h"

#include "base/servizi.h"
#include "office/ui/documento_qt.h"

#include <QMimeData>

namespace plimo {

EditorRicco::EditorRicco(QWidget* parent) : QTextEdit(parent) { DocumentoDi(*this); }

bool EditorRicco::canInsertFromMimeData(const QMimeData* dati) const {
    return acceptRichText() ? QTextEdit::canInsertFromMimeData(dati) || dati->hasImage() : dati->hasText();
}

void EditorRicco::insertFromMimeData(const QMimeData* dati) {
    if (!dati || isReadOnly()) return;
    QMimeData soloTesto;
    // Only the plain text is copied over, so HTML or a picture in the same data never reaches
    // InserisciDati.
    if (!acceptRichText()) soloTesto.setText(dati->text());
    QTextCursor c = textCursor();
    if (!InserisciDati(c, acceptRichText() ? *dati : soloTesto)) {
        servizi().beep();
        return;
    }
    setTextCursor(c);
    ensureCursorVisible();
}

}  // namespace plimo
