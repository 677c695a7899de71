// The structure of the chart as a tree (window LISTAPC): the mastri by nature, their conti, and the ordinary
// sottoconti of each conto. Customers, suppliers and agents are not part of it.
#pragma once

#include "archive/errore_archivio.h"

#include <QString>
#include <vector>

namespace plimo {

struct NodoAlbero {
    QString testo;
    QString chiave;  // empty for a sottoconto
    std::vector<NodoAlbero> figli;
};

// The whole tree: root "Piano dei conti" with "Mastri patrimoniali" and "Mastri economici" in this order;
// every other level sorted by text. A node whose parent is missing is left out.
// A read that fails ends the tree where it happened and comes back in `errore`.
NodoAlbero CostruisciAlberoConti(ErroreArchivio& errore);

}  // namespace plimo
