// The one way into every rich-text editor of the program (the word processor, the notes and agenda pages):
// its document reads whatever its text names through the program's own reader, never Qt's, and whatever is
// pasted (Ctrl+V, or paste() as the popups' "Incolla" calls it) or dropped passes the document's caps.
#pragma once

#include <QTextEdit>

namespace plimo {

class EditorRicco : public QTextEdit {
    Q_OBJECT

public:
    explicit EditorRicco(QWidget* parent = nullptr);

protected:
    bool canInsertFromMimeData(const QMimeData* dati) const override;
    // HTML as an HTML file is read, a picture as "Inserisci immagine" inserts it, plain text as "Inserisci
    // testo" does (only plain text when the editor takes no rich text); a beep and nothing inserted beyond a
    // cap.
    void insertFromMimeData(const QMimeData* dati) override;
};

}  // namespace plimo
