/*
 * Copies four fields of the session's company record into a plain struct.
 */
#include "common/azienda_in_uso.h"

#include "archive/sessione.h"

namespace plimo {

AziendaReport AziendaInUso() {
    const RecDATAZ& a = sessione().dataz.r;
    return {a.ragioneSociale, a.indirizzo, a.citta, a.partitaIva};
}

}  // namespace plimo
