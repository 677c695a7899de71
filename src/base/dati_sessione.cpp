#include "base/dati_sessione.h"

namespace plimo {

namespace {
DatiSessione& (*fornitore)() = nullptr;
}  // namespace

void ImpostaDatiSessione(DatiSessione& (*dati)()) { fornitore = dati; }

DatiSessione& datiSessione() {
    if (fornitore) return fornitore();
    static DatiSessione propri;
    return propri;
}

}  // namespace plimo
