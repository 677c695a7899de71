/*
 * Reads an amount field through an optional, so a text that cannot be read is not confused with
 * zero; a refusal leaves `importo` unchanged.
 */
#include "journal/ui/importo_digitato.h"

#include "base/messaggio.h"
#include "base/servizi.h"
#include "common/ui/campi/campo_importo.h"

namespace plimo {

bool LeggiImporto(CampoImporto* campo, Importo& importo) {
    if (const std::optional<Importo> letto = campo->importo()) {
        importo = *letto;
        return true;
    }
    servizi().beep();
    Messaggio(QStringLiteral("L'importo inserito non è valido"), tipo_messaggio::Avviso, QStringLiteral("Errore"));
    campo->setFocus();
    return false;
}

}  // namespace plimo
