// The one way into every rich-text editor of the program (the word processor, the notes and agenda pages, the
// notes of a customer or supplier): whatever is pasted or dropped (Ctrl+V, or paste() as the popups' "Incolla"
// calls it), and a stored HTML text shown in it, passes one gate, which the word processor's layer lends at
// start-up. Its document reads whatever its text names through the gate's reader, never Qt's. With no gate
// lent, the editor takes plain text only and its document reads nothing.
#pragma once

#include <QTextEdit>

class QMimeData;

namespace plimo {

// The gate: how an editor's document is made, what is pasted or dropped inserted at its caret, what is typed
// let in, and an HTML text put in place of its text; each within the caps of a document, false (nothing
// changed, and the cap passed in `motivo` when there is one) beyond them.
struct CancelloEditori {
    void (*prepara)(QTextEdit& editor) = nullptr;
    bool (*inserisci)(QTextEdit& editor, const QMimeData& dati, QString* motivo) = nullptr;
    bool (*mostraHtml)(QTextEdit& editor, const QString& html) = nullptr;
    bool (*battitura)(const QTextEdit& editor, const QString& testo, QString* motivo) = nullptr;
};
void ImpostaCancelloEditori(const CancelloEditori& cancello);

class EditorRicco : public QTextEdit {
    Q_OBJECT

public:
    explicit EditorRicco(QWidget* parent = nullptr);
    // Puts `html` (a text stored as the editor wrote it) in place of the text, through the gate, the document
    // left unmodified; emptied, false, when it goes beyond a cap. As plain text with no gate.
    bool mostraHtml(const QString& html);
    // A step refused beyond a cap: a beep, and the cap told beside the caret and to the window (rifiutato).
    void rifiuta(const QString& motivo);

signals:
    void rifiutato(const QString& motivo);

protected:
    // A key that writes (letters, Tab, Return) is let in only within the caps, counted with what the document
    // holds.
    void keyPressEvent(QKeyEvent* e) override;
    bool canInsertFromMimeData(const QMimeData* dati) const override;
    // Through the gate: HTML as an HTML file is read, a picture as "Inserisci immagine" inserts it, plain text
    // as "Inserisci testo" does (only plain text when the editor takes no rich text), whole or not at all; a
    // refusal (rifiuta) and nothing inserted beyond a cap.
    void insertFromMimeData(const QMimeData* dati) override;
};

}  // namespace plimo
