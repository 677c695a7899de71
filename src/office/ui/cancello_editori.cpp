#include "office/ui/cancello_editori.h"

#include "common/ui/editor_ricco.h"
#include "office/ui/documento_qt.h"
#include "office/ui/pagina_rtf.h"

#include <QMimeData>
#include <QTextCursor>

namespace plimo {

namespace {

void PreparaEditor(QTextEdit& editor) { DocumentoDi(editor); }

bool InserisciNellEditor(QTextEdit& editor, const QMimeData& dati) {
    QTextCursor c = editor.textCursor();
    if (!InserisciDati(c, dati)) return false;
    editor.setTextCursor(c);
    editor.ensureCursorVisible();
    return true;
}

// A stored HTML text read as a paste of it into the emptied editor, with nothing to undo.
bool MostraHtmlNellEditor(QTextEdit& editor, const QString& html) {
    QTextDocument& doc = *editor.document();
    const bool annullabile = doc.isUndoRedoEnabled();
    doc.setUndoRedoEnabled(false);
    doc.clear();
    QMimeData dati;
    dati.setHtml(html);
    QTextCursor c(&doc);
    const bool mostrato = html.isEmpty() || InserisciDati(c, dati);
    doc.setUndoRedoEnabled(annullabile);
    return mostrato;
}

}  // namespace

void RegistraCancelloEditori() {
    ImpostaCancelloEditori(
        {&PreparaEditor, &InserisciNellEditor, &MostraHtmlNellEditor, &MostraPaginaNelBox, &RtfRileggibile});
}

}  // namespace plimo
