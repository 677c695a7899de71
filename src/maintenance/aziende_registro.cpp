#include "maintenance/aziende_registro.h"

#include "archive/rapporto_errori.h"
#include "archive/sessione.h"
#include "maintenance/archivi_sessione.h"

namespace plimo {

std::vector<AziendaRegistro> AziendeRegistro() {
    auto& dataz = sessione().dataz;
    std::vector<AziendaRegistro> aziende;
    ControllaStato(dataz.scorri(RecDATAZ::ChiaveRagioneSociale, [&](const RecDATAZ& r) {
        if (!r.ragioneSociale.trimmed().isEmpty()) aziende.push_back({r.ragioneSociale, dataz.nome});
        return true;
    }));
    ControllaStato(RileggiAziendaCorrente());
    return aziende;
}

}  // namespace plimo
