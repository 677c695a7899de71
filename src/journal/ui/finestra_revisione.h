// The revision windows in the window table: each is loaded on the registration the journal revision chose
// (sessione().numeroRegistrazione) and is not shown when that registration cannot be read (the window has
// reported why).
#pragma once

#include "archive/sessione.h"

#include <QWidget>
#include <exception>
#include <memory>

namespace plimo {

// The load of a revision window stopped after its own message: the caller has nothing more to show.
struct RevisioneNonAperta : std::exception {
    const char* what() const noexcept override { return ""; }
};

template <class Finestra>
QWidget* CreaRevisione() {
    auto finestra = std::make_unique<Finestra>();
    if (!finestra->apriRevisione(sessione().numeroRegistrazione)) throw RevisioneNonAperta();
    return finestra.release();
}

}  // namespace plimo
