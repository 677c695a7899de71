#include "vat/riepilogo_corrispettivi.h"

#include "archive/apertura_archivi.h"
#include "archive/numeri_archivio.h"
#include "archive/rapporto_errori.h"
#include "archive/record_manager.h"
#include "archive/sessione.h"
#include "common/posting/archivi_in_uso.h"

namespace plimo {

namespace {
constexpr int PosizioneRiepilogo = 4477;

Importo piu(Importo a, double euro) {
    return Importo::daCentesimi(a.centesimi() + Importo::daEuro(euro).value_or(Importo()).centesimi());
}
}  // namespace

std::optional<RiepilogoCorrispettivi> CalcolaRiepilogoCorrispettivi(const QString& da, const QString& a) {
    Sessione& s = sessione();
    ArchiviInUso archivi;
    if (archivi.usa(s.ic, ApriIC, ChiudiIC)) return std::nullopt;
    RiepilogoCorrispettivi riepilogo;
    int st = 0;
    {
        TransazioneLettura lettura;
        st = lettura.stato();
        if (!st)
            st = s.ic.scorri(ChiaveNome, [&](const RecIC& r) {
                if (r.data < da || r.data > a) return true;
                auto it = std::find_if(riepilogo.righe.begin(), riepilogo.righe.end(),
                                       [&](const RigaRiepilogoCorrispettivi& x) { return x.aliquota == r.aliquota; });
                if (it == riepilogo.righe.end()) it = riepilogo.righe.insert(riepilogo.righe.end(), {r.aliquota, {}, {}});
                it->imponibile = piu(it->imponibile, r.imponibile);
                it->imposta = piu(it->imposta, r.imposta);
                return true;
            });
    }
    if (st) {
        statoArchivio() = st;
        ControllaStato(operazione::Lettura, ArchivioIC, PosizioneRiepilogo);
        return std::nullopt;
    }
    for (const auto& riga : riepilogo.righe)
        riepilogo.totale = Importo::daCentesimi(riepilogo.totale.centesimi() + riga.totale().centesimi());
    return riepilogo;
}

}  // namespace plimo
