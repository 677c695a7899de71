#include "office/ui/cancello_editori.h"

#include "common/ui/editor_ricco.h"
#include "office/ui/crescita_documento.h"
#include "office/ui/documento_qt.h"
#include "office/ui/pagina_rtf.h"

#include <QMimeData>
#include <QTextCursor>

namespace plimo {

namespace {

void PreparaEditor(QTextEdit& editor) { DocumentoDi(editor); }

bool InserisciNellEditor(QTextEdit& editor, const QMimeData& dati, QString* motivo) {
    QTextCursor c = editor.textCursor();
    bool inserito = false;
    LimiteSuperato limite = LimiteSuperato::Nessuno;
    const LimiteSuperato dopo = PassoEntroLimiti(*editor.document(), [&] { inserito = InserisciDati(c, dati, &limite); });
    if (dopo != LimiteSuperato::Nessuno) limite = dopo;
    if (!inserito || dopo != LimiteSuperato::Nessuno) {
        if (motivo) *motivo = NomeLimite(limite);
        return false;
    }
    editor.setTextCursor(c);
    editor.ensureCursorVisible();
    return true;
}

bool BatteNellEditor(const QTextEdit& editor, const QString& testo, QString* motivo) {
    const LimiteSuperato limite = LimiteBattendo(editor.textCursor(), testo);
    if (motivo) *motivo = NomeLimite(limite);
    return limite == LimiteSuperato::Nessuno;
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
    const bool mostrato = html.isEmpty() || InserisciDati(c, dati, nullptr);
    doc.setUndoRedoEnabled(annullabile);
    return mostrato;
}

}  // namespace

void RegistraCancelloEditori() {
    ImpostaCancelloEditori({&PreparaEditor, &InserisciNellEditor, &MostraHtmlNellEditor, &MostraPaginaNelBox,
                            &RtfRileggibile, &BatteNellEditor});
}

}  // namespace plimo
