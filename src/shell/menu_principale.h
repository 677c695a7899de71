// The main window's menu bar as data: the menus in the order they are added, their items with captions and
// keys, and for every command key the window it shows, whether modally, and whether it is refused while other
// windows are open. The main window builds the bar from these tables and dispatches a key through them.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace plimo {

enum class TipoVoce { Comando = 0, Separatore = 1, Sottomenu = 2 };

// Commands that act on a whole company or on the archives need every other window closed; the refusal text
// depends on the key.
enum class Guardia { Nessuna, SceltaAzienda, NuovaAzienda, Generica };

struct VoceMenu {
    TipoVoce tipo = TipoVoce::Comando;
    QString caption;
    QString chiave;      // command items only
    QString sottomenu;   // submenu openers only: the key of the submenu they open
    // The window shown. "v2" and "v6" choose between two by the parameters; the table names both.
    QStringList finestre;
    bool modale = false;
    Guardia guardia = Guardia::Nessuna;
};

// The items the tables are written with: a command (with, for the bar, the windows it shows and how), a
// separator, the opener of a submenu or of another popup.
VoceMenu VoceComando(const char* chiave, const char* caption, QStringList finestre = {}, bool modale = false,
                     Guardia guardia = Guardia::Nessuna);
VoceMenu VoceSeparatore();
VoceMenu VoceSottomenu(const char* caption, const char* sottomenu);

struct MenuBarra {
    QString chiave;
    QString caption;     // empty for a submenu
    bool sottomenu = false;
    std::vector<VoceMenu> voci;
};

// The whole bar, in the order in which the menus are added (submenus after the menu holding their opener).
const std::vector<MenuBarra>& MenuPrincipale();

// The command item of `chiave` (exact comparison, case counted), or nullptr.
const VoceMenu* TrovaVoceMenu(const QString& chiave);

// The refusal shown by a guarded key while other windows are open.
QString TestoRifiuto(Guardia guardia);

// The kind of notes window that RecPARAM.tipoNotes asks for: 1 the notebook (empty or "1"), 2 the note cards
// ("2"), 0 none (any other value).
int TipoNotes(const QString& tipoNotes);
// "v2": the alternative payment-conditions window when RecPARAM.condizioniAlternative is "1".
QString FinestraCondizioniPagamento(const QString& condizioniAlternative);

}  // namespace plimo
