// The edit context menu "PopMenu1" of every text field of the program: "Taglia", "Copia", "Incolla" and
// "Seleziona tutto" on the field that has the focus. One application-wide mechanism serves every window:
// InstallaMenuContesto() makes a right click in any line edit or text box (with Qt's default context-menu
// policy) give the field the focus and open the menu at the cursor. A field that shows a menu of its own sets
// another context-menu policy (Qt::CustomContextMenu) and is left alone: MenuProprio() does it.
#pragma once

#include <QPoint>
#include <QString>

#include <functional>

class QMenu;
class QWidget;

namespace plimo {

enum class ComandoModifica { Taglia, Copia, Incolla, SelezionaTutto };

// Installs the menu for the whole application; calling it again does nothing.
void InstallaMenuContesto();

// A text field whose window shows a popup of its own: a right click (or the menu key) gives it the focus and
// calls `mostra`; the edit menu leaves it alone. A window's own popup wins over the edit menu.
void MenuProprio(QWidget* campo, std::function<void()> mostra);
// The field whose right click is showing its window's own popup: set only while that `mostra` runs.
QWidget* CampoDelMenuProprio();

// Shows `menu` at `punto` (screen coordinates): every popup of the program is shown here. The item chosen
// reaches `esegui` by its name (the action's objectName) only after the menu has closed and its own handling
// of the click or key has returned, so that a command may open a dialog; the menu deletes itself once closed,
// never while its own code runs.
void MostraPopup(QMenu* menu, const QPoint& punto, std::function<void(const QString& chiave)> esegui);

// Opens "PopMenu1" at the mouse cursor for the field that has the focus.
void MenuContesto();
// Opens "PopMenu1" at `punto` (screen coordinates) for `campo`; returns the menu, which deletes itself once
// closed (nullptr when `campo` is not a text field).
QMenu* MostraMenuContesto(QWidget* campo, const QPoint& punto);

// The edit commands. Cut and copy first empty the clipboard, so that with nothing selected it is left empty;
// paste is the field's own (Ctrl+V's): it replaces the selection (or inserts at the caret), a line field with
// text, a text box with whatever it takes of the clipboard. A read-only field is only copied from. Anything
// that is not a text field is left alone.
void EseguiComandoModifica(QWidget* campo, ComandoModifica comando);

// The command of a key of the edit menu ("popa".."popd"); false for other keys.
bool ComandoDaChiave(const QString& chiave, ComandoModifica& comando);

}  // namespace plimo
