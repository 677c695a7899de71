// The popup menus of the spreadsheet ("PopMenu3"), of the word processor ("PopMenu6" with its submenu "pop6a")
// and of the notes ("PopMenu7"), and the dispatch of their items. The edit menu of every text field is
// common/ui/menu_contesto.h.
//
// The word processor and the notes windows reach their menus through the two interfaces below: the window
// loaded as "ZQWRITE" implements FinestraScrittura; "NOTES" and "NOTES2" implement FinestraNotes and set
// paginaNotes() before they call MenuNotes().
#pragma once

#include <QPoint>
#include <QString>

class QMenu;
class QTextEdit;
class QWidget;

namespace plimo {

// What the word-processor menu needs of the word processor.
class FinestraScrittura {
public:
    virtual ~FinestraScrittura() = default;
    virtual QTextEdit* VisualWriter1() = 0;
    virtual void zqwrite_inserisci_immagine() = 0;
    virtual void Inserisci_testo() = 0;
    virtual void zqwrite_dialog1() = 0;
    // The find-and-replace dialog: 1 find, 2 replace.
    virtual void trovaSostituisci(int tipo) = 0;
    // "Inserisci campo": an address field whose text is `segnaposto` at the caret (by default its text).
    virtual void inserisciCampo(const QString& segnaposto);
    // "Nota integrativa" chosen while the window is open.
    virtual void apriNotaIntegrativa() {}
    // The window is in the middle of its closing (its question on the text is open): a popup's command waits
    // for nothing and is dropped.
    virtual bool inChiusura() const { return false; }
};

// What the notes menu needs of a notes window: the rich-text box of a page (1 and 2 the notebook's pages, 3
// the note card), or nullptr.
class FinestraNotes {
public:
    virtual ~FinestraNotes() = default;
    virtual QTextEdit* paginaNotes(int pagina) = 0;
};

// The notes page right-clicked last (1, 2 or 3).
int& paginaNotes();

// Builds popup `nome` from its table: each command's action is named by its key.
QMenu* CostruisciMenuPopup(const QString& nome, QWidget* parent);
// Shows popup `nome` at `punto` (screen coordinates) over the active window; the item chosen runs once the menu
// has closed (MostraPopup), on the window that showed the popup and only while it is still open. The menu
// deletes itself once closed.
QMenu* MostraMenuPopup(const QString& nome, const QPoint& punto);
// The word processor's and the notes' menus at the mouse cursor.
void MenuWrite();
void MenuNotes();

// Carries out the item `chiave` of a popup; a key of no popup does nothing.
void EseguiVocePopup(const QString& chiave);

}  // namespace plimo
