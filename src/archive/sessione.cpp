#include "archive/sessione.h"

#include "archive/record_manager.h"

#include <memory>

namespace plimo {

namespace {
std::unique_ptr<Sessione>& istanza() {
    static std::unique_ptr<Sessione> s = std::make_unique<Sessione>();
    return s;
}

// Base reads the session's plain facts through this.
const bool datiRegistrati = (ImpostaDatiSessione([]() -> DatiSessione& { return *istanza(); }), true);
}  // namespace

Sessione& sessione() { return *istanza(); }

void azzeraSessione() {
    ChiudiGestoreArchivi();
    istanza() = std::make_unique<Sessione>();
}

}  // namespace plimo
