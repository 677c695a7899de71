/*
 * Hands out the registered session object or, while no source is registered, one created here on
 * first use.
 */
#include "base/dati_sessione.h"

namespace plimo {

namespace {
DatiSessione& (*fonteDatiSessione)() = nullptr;
}  // namespace

void ImpostaDatiSessione(DatiSessione& (*dati)()) { fonteDatiSessione = dati; }

DatiSessione& datiSessione() {
    if (fonteDatiSessione) return fonteDatiSessione();
    static DatiSessione propri;
    return propri;
}

}  // namespace plimo
