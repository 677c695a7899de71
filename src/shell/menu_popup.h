// The popup menus of the spreadsheet, the word processor and the notes as data. The edit menu "PopMenu1" is
// the edit context menu of every text field (common/ui/menu_contesto.h).
#pragma once

#include "shell/menu_principale.h"

#include <QString>
#include <vector>

namespace plimo {

struct MenuPopup {
    QString nome;                 // "PopMenu3", "PopMenu6", "pop6a", "PopMenu7"
    std::vector<VoceMenu> voci;   // commands, separators and openers of other popups (by name)
};

// The popups in the order in which they are built.
const std::vector<MenuPopup>& MenuPopupProgramma();
const MenuPopup* TrovaMenuPopup(const QString& nome);

// "pop66a".."pop66f": the placeholder that "Inserisci campo" puts at the caret; empty for other keys.
QString SegnapostoCampo(const QString& chiave);

}  // namespace plimo
