/*
 * Keeps the journal filters in one constant list, built on the first call and handed out by
 * reference, so that every caller reads the same table without copying it.
 */
#include "journal/tipi_prima_nota.h"

namespace plimo {

const QList<TipoPrimaNota>& TipiPrimaNota() {
    static const QList<TipoPrimaNota> tipi = {
        {"Option1", "Tutti", ""},
        {"Option9", "Mov. generico", "mg"},
        {"Option2", "Fattura vendita", "fv"},
        {"Option3", "Fattura acquisto", "fa"},
        {"Option4", "Nota credito forn.", "ca"},
        {"Option5", "Nota cred. cliente", "cv"},
        {"Option6", "Incasso fattura", "if"},
        {"Option7", "Pagamento fattura", "pf"},
        {"Option8", "Corrispettivo", "co"},
    };
    return tipi;
}

}  // namespace plimo
