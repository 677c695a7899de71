// The one way into every rich-text editor of the program (the word processor, the notes and agenda pages, the
// notes of a customer or supplier): whatever is pasted or dropped (Ctrl+V, or paste() as the popups' "Incolla"
// calls it), a stored HTML text or page shown in it, and a page about to be stored from it, passes one gate,
// which the word processor's layer lends at start-up. Its document reads whatever its text names through the
// gate's reader, never Qt's. With no gate lent, the editor takes plain text only and its document reads nothing.
#pragma once

#include <QTextEdit>

#include <functional>

class QMimeData;

namespace plimo {

// What became of a stored page put into an editor: shown whole, shown in part (without what the reader refused),
// or not shown at all.
enum class EsitoPaginaMostrata { Intera, Parziale, Rifiutata };

// The gate: how an editor's document is made, what is pasted or dropped inserted at its caret, what is typed
// let in, an HTML text or a stored page put in place of its text, and its text as a page is stored; each within
// the caps of a document, false (nothing changed, and the cap passed in `motivo` when there is one) beyond them.
struct CancelloEditori {
    void (*prepara)(QTextEdit& editor) = nullptr;
    bool (*inserisci)(QTextEdit& editor, const QMimeData& dati, QString* motivo) = nullptr;
    bool (*mostraHtml)(QTextEdit& editor, const QString& html) = nullptr;
    // A stored page (RTF, or HTML as earlier versions kept the notes) put in place of the text; `motivo` the
    // message telling what was not shown.
    EsitoPaginaMostrata (*mostraPagina)(QTextEdit& editor, const QString& testo, QString& motivo) = nullptr;
    // The text as a page is stored (RTF), read back first through the reader that shows it: false, with the
    // message in `motivo`, when it would not open again.
    bool (*paginaDaRegistrare)(const QTextEdit& editor, QString& testo, QString& motivo) = nullptr;
    bool (*battitura)(const QTextEdit& editor, const QString& testo, QString* motivo) = nullptr;
    // A drop: what is dropped inserted at the position `dove` and, with `sposta`, the editor's selection taken
    // from where it stands, as one step; beyond a cap nothing changed, the selection as it was.
    bool (*lascia)(QTextEdit& editor, const QMimeData& dati, int dove, bool sposta, QString* motivo) = nullptr;
};
void ImpostaCancelloEditori(const CancelloEditori& cancello);

// The measure of a step, lent by the word processor's layer with its caps: runs `passo` (or an undo, or with
// `ripristina` a redo) on the editor's document and takes it back when what it leaves goes beyond a cap, false
// then with the cap in `motivo`. The one measure the gate's paste and the save use, for the steps that cannot be
// measured before they are taken (a key that removes or replaces text, joining paragraphs or words).
// A key whose stretch taken away is known beforehand (a selection, a blank before or after the caret) is first
// measured on that (`togliendo`, false with the cap in `motivo` when the join is certain to go beyond one): a
// step refused so is never taken, and what Ctrl+Y would redo stays.
struct MisuraPassi {
    bool (*passo)(QTextEdit& editor, const std::function<void()>& passo, QString* motivo) = nullptr;
    bool (*ripresa)(QTextEdit& editor, bool ripristina, QString* motivo) = nullptr;
    bool (*togliendo)(const QTextEdit& editor, int da, int a, const QString& testo, QString* motivo) = nullptr;
};
void ImpostaMisuraPassi(const MisuraPassi& misura);

class EditorRicco : public QTextEdit {
    Q_OBJECT

public:
    explicit EditorRicco(QWidget* parent = nullptr);
    // Puts `html` (a text stored as the editor wrote it) in place of the text, through the gate, the document
    // left unmodified; emptied, false, when it goes beyond a cap. As plain text with no gate.
    bool mostraHtml(const QString& html);
    // Puts a stored page in place of the text through the gate (as plain text with no gate), the document left
    // unmodified. A page not shown whole is told in a warning under `titolo` and the editor becomes read-only:
    // false then, and nothing may be stored over the page.
    bool mostraPagina(const QString& testo, const QString& titolo);
    // The text as a page is stored (empty for an empty text; plain text with no gate). False, with a warning
    // under `titolo` (`premessa` before the reason, when the page is part of a larger save), when what would be
    // stored would not open again.
    bool paginaDaRegistrare(QString& testo, const QString& titolo, const QString& premessa = {}) const;
    // A step refused beyond a cap: a beep, and the cap told beside the caret and to the window (rifiutato).
    void rifiuta(const QString& motivo);
    // Runs `passo`, a change of the text, as one step measured on what it leaves: refused (rifiuta) and taken
    // back beyond a cap. With no gate lent it is simply run.
    bool passoMisurato(const std::function<void()>& passo);
    // Undo and redo (Ctrl+Z, Ctrl+Y and the menus' "Annulla" and "Ripristina"), measured as every step is.
    void annulla();
    void ripristina();
    // A drop at `punto` of the viewport of what a drag from `sorgente` carries (dropEvent hands it Qt's drop):
    // moved from the selection when the drag began in this editor and `azione` moves, else copied; one step
    // measured on what it leaves. Beyond a cap it is refused (rifiuta) and nothing changes, the moved text
    // where it was: false then, and the drag is not taken, so that its source keeps what it moved too.
    bool lasciaCadere(const QMimeData& dati, const QPointF& punto, Qt::DropAction azione, const QObject* sorgente);

signals:
    void rifiutato(const QString& motivo);

protected:
    // A key that writes (letters, Tab, Return) is let in only within the caps, counted with what the document
    // holds; a key that removes or replaces text (BackSpace, Delete, cut, a letter over a selection or in
    // overwrite mode) is measured on what it leaves; undo and redo as annulla and ripristina.
    void keyPressEvent(QKeyEvent* e) override;
    // The letters an input method writes (composed accents, other scripts) are let in as typed letters are.
    void inputMethodEvent(QInputMethodEvent* e) override;
    bool canInsertFromMimeData(const QMimeData* dati) const override;
    // Through the gate: HTML as an HTML file is read, a picture as "Inserisci immagine" inserts it, plain text
    // as "Inserisci testo" does (only plain text when the editor takes no rich text), whole or not at all; a
    // refusal (rifiuta) and nothing inserted beyond a cap.
    void insertFromMimeData(const QMimeData* dati) override;
    void dropEvent(QDropEvent* e) override;
    // A drag of the selection begun by a move is over by the time the move returns (the drag takes the button's
    // release): Qt's editor would still behave as if the button were held, scrolling and dragging again on its
    // own while the pointer rests outside the page, a drag no release ends that takes every click and key.
    void mouseMoveEvent(QMouseEvent* e) override;
    bool viewportEvent(QEvent* e) override;

private:
    bool bloccata_ = false;  // made read-only by a page it could not show whole
    bool* trascinamento_ = nullptr;  // within a move of the mouse: told whether a drag began in it
};

}  // namespace plimo
