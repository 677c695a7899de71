/*
 * Keeps one pointer to the bound main window and answers with a do-nothing base object while it is
 * null.
 */
#include "companies/finestra_principale.h"

namespace plimo {

namespace {
FinestraPrincipale*& legata() {
    static FinestraPrincipale* f = nullptr;
    return f;
}
}  // namespace

FinestraPrincipale& finestraPrincipale() {
    static FinestraPrincipale nessuna;
    return legata() ? *legata() : nessuna;
}

// The pointer is stored as it is, so the window must unbind itself before it is destroyed.
void impostaFinestraPrincipale(FinestraPrincipale* finestra) { legata() = finestra; }

}  // namespace plimo
