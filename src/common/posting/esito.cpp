/*
 * Turns the outcome of a finished save into what the user sees: errors and notices go through
 * ControllaStato, while an invoice already registered gets a beep and a message.
 */
#include "common/posting/esito.h"

#include "archive/rapporto_errori.h"
#include "base/messaggio.h"
#include "base/servizi.h"
#include "common/posting/registrazione.h"

namespace plimo {

void RiportaRegistrazione(const EsitoRegistrazione& esito) {
    // Without a default label, compilers that check enum switches can point out an outcome added
    // later.
    switch (esito.esito) {
    case EsitoScrittura::Errore: ControllaStato(esito.errore); return;
    case EsitoScrittura::FatturaGiaRegistrata:
        servizi().beep();
        Messaggio(QStringLiteral("Fattura già registrata"), tipo_messaggio::Avviso, QString());
        return;
    case EsitoScrittura::Registrata: ControllaStato(esito.avviso); return;
    case EsitoScrittura::ProtocolloOccupato:
    case EsitoScrittura::RecordInUso: return;
    }
}

}  // namespace plimo
