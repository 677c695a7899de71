// The revision windows in the window table: each is loaded on the registration the journal revision chose
// (datiSessione().numeroRegistrazione) and is not shown when that registration cannot be read: the window has
// reported why, and its factory gives nothing, which the registry takes for a load that has said all.
#pragma once

#include "base/dati_sessione.h"

#include <QWidget>
#include <memory>

namespace plimo {

template <class Finestra>
QWidget* CreaRevisione() {
    auto finestra = std::make_unique<Finestra>();
    if (!finestra->apriRevisione(datiSessione().numeroRegistrazione)) return nullptr;
    return finestra.release();
}

}  // namespace plimo
