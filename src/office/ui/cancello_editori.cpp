#include "office/ui/cancello_editori.h"

#include "common/ui/editor_ricco.h"
#include "common/ui/impaginazione_pagina.h"
#include "office/ui/crescita_documento.h"
#include "office/ui/documento_qt.h"
#include "office/ui/pagina_rtf.h"
#include "office/ui/peso_documento.h"
#include "office/ui/ZQWRITE.h"

#include <QFont>
#include <QMimeData>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace plimo {

namespace {

// Every editor but the word processor's keeps its text as a page, laid out without the font's shaping and as
// pages are (a picture that does not fit beside the text before it stands right below it). The word processor
// marks its own document once it is made: while the editor is being made it is not yet the word processor's.
void PreparaEditor(QTextEdit& editor) {
    DocumentoScrittura& doc = DocumentoDi(editor);
    if (qobject_cast<EditorScrittura*>(&editor)) return;
    ImpostaConservazione(doc, Conservazione::Pagina);
    ImpostaFormeDelTesto(editor, false);
    ImpostaImpaginazionePagina(doc, true);
}

// Why `dati` went in not at all: the cap it goes beyond, or RTF the reader cannot read (its text is pasted in its
// place when it has one beside it).
QString MotivoNonInserito(const QMimeData& dati, LimiteSuperato limite) {
    if (limite == LimiteSuperato::Nessuno && DatiRtf(dati)) return QStringLiteral("testo RTF non leggibile");
    return NomeLimite(limite);
}

bool InserisciNellEditor(QTextEdit& editor, const QMimeData& dati, QString* motivo) {
    QTextCursor c = editor.textCursor();
    bool inserito = false;
    LimiteSuperato limite = LimiteSuperato::Nessuno;
    const LimiteSuperato dopo = PassoEntroLimiti(*editor.document(), [&] { inserito = InserisciDati(c, dati, &limite); });
    if (dopo != LimiteSuperato::Nessuno) limite = dopo;
    if (!inserito || dopo != LimiteSuperato::Nessuno) {
        if (motivo) *motivo = MotivoNonInserito(dati, limite);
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

// A drop as one step: the selection taken away first for a move (the caps then see the document without it,
// as they will after the step), what is dropped inserted where the drop landed, and what both leave measured.
// Nothing inserted (refused before anything was written) takes the move back too, so the text moved is never
// lost; beyond a cap the editor's selection is put back as it was.
bool LasciaNellEditor(QTextEdit& editor, const QMimeData& dati, int dove, bool sposta, QString* motivo) {
    QTextDocument& doc = *editor.document();
    const int ancora = editor.textCursor().anchor(), posizione = editor.textCursor().position();
    QTextCursor origine = editor.textCursor();
    QTextCursor arrivo(&doc);
    arrivo.setPosition(std::clamp(dove, 0, std::max(0, doc.characterCount() - 1)));
    // Kept as a step to be undone whole even in a document that keeps no steps.
    const bool annullabile = doc.isUndoRedoEnabled();
    doc.setUndoRedoEnabled(true);
    const int passi = doc.availableUndoSteps();
    bool inserito = false;
    LimiteSuperato limite = LimiteSuperato::Nessuno;
    const LimiteSuperato dopo = PassoEntroLimiti(
        doc,
        [&] {
            if (sposta) origine.removeSelectedText();
            // The caret stands where the drop landed before anything is written there, as when typing.
            editor.setTextCursor(arrivo);
            QTextCursor c = editor.textCursor();
            inserito = InserisciDati(c, dati, &limite);
            if (inserito) editor.setTextCursor(c);
        });
    if (!inserito && dopo == LimiteSuperato::Nessuno && doc.availableUndoSteps() > passi) {
        doc.undo();
        doc.clearUndoRedoStacks(QTextDocument::RedoStack);
    }
    if (!annullabile) doc.setUndoRedoEnabled(false);
    if (dopo != LimiteSuperato::Nessuno) limite = dopo;
    if (inserito && dopo == LimiteSuperato::Nessuno) {
        editor.ensureCursorVisible();
        return true;
    }
    QTextCursor comEra(&doc);
    comEra.setPosition(ancora);
    comEra.setPosition(posizione, QTextCursor::KeepAnchor);
    editor.setTextCursor(comEra);
    if (motivo) *motivo = MotivoNonInserito(dati, limite);
    return false;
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

void ImpostaFormeDelTesto(QTextEdit& editor, bool forme) {
    const auto conForme = [forme](QFont f) {
        const int strategia = forme ? f.styleStrategy() & ~QFont::PreferNoShaping : f.styleStrategy() | QFont::PreferNoShaping;
        f.setStyleStrategy(QFont::StyleStrategy(strategia));
        return f;
    };
    const auto giusto = [forme](const QFont& f) { return !(f.styleStrategy() & QFont::PreferNoShaping) == forme; };
    if (!giusto(editor.font())) editor.setFont(conForme(editor.font()));
    // A document given to the editor after its font keeps its own.
    QTextDocument& doc = *editor.document();
    if (!giusto(doc.defaultFont())) doc.setDefaultFont(conForme(doc.defaultFont()));
}

void RegistraCancelloEditori() {
    ImpostaCancelloEditori({&PreparaEditor, &InserisciNellEditor, &MostraHtmlNellEditor, &MostraPaginaNelBox,
                            &RtfRileggibile, &BatteNellEditor, &LasciaNellEditor});
}

}  // namespace plimo
