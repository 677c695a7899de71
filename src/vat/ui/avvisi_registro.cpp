/*
 * Walks the gathered notices in order, opening a message box only where Riportato finds no failure
 * to report.
 */
#include "vat/ui/avvisi_registro.h"

#include "base/messaggio.h"
#include "common/riportato.h"
#include "vat/registri/registro_iva.h"

namespace plimo {

void MostraAvvisi(const AvvisiRegistro& avvisi) {
    for (const AvvisiRegistro::Avviso& a : avvisi.elenco())
        if (!Riportato(a.errore)) Messaggio(a.testo, a.tipo, a.titolo);
}

}  // namespace plimo
