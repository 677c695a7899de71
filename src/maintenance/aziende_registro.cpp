/*
 * Lists the companies that have a name through the session's own registry archive. The scan moves
 * that archive's record, so the current company's is read again even after a failed scan.
 */
#include "maintenance/aziende_registro.h"

#include "archive/sessione.h"
#include "maintenance/archivi_sessione.h"

namespace plimo {

ErroreArchivio AziendeRegistro(std::vector<AziendaRegistro>& aziende) {
    auto& dataz = sessione().dataz;
    aziende.clear();
    ErroreArchivio letta = dataz.scorri(RecDATAZ::ChiaveRagioneSociale, [&](const RecDATAZ& r) {
        if (!r.ragioneSociale.trimmed().isEmpty()) aziende.push_back({r.ragioneSociale, dataz.nome});
        return true;
    });
    ErroreArchivio riletta = RileggiAziendaCorrente();
    return letta ? letta : riletta;
}

}  // namespace plimo
