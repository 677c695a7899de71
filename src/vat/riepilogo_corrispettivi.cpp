/*
 * Sums the receipts of a date range into one row per rate and a grand total. The archive is walked
 * once inside a read transaction, and the total is made from the finished rows after it has ended.
 * On a failure `riepilogo` may hold partial rows, so it is good only when no error comes back.
 */
#include "vat/riepilogo_corrispettivi.h"

#include "archive/apertura_archivi.h"
#include "archive/record_manager.h"
#include "archive/sessione.h"
#include "common/posting/archivi_in_uso.h"

namespace plimo {

ErroreArchivio CalcolaRiepilogoCorrispettivi(const QString& da, const QString& a, RiepilogoCorrispettivi& riepilogo) {
    riepilogo = {};
    Sessione& s = sessione();
    ArchiviInUso archivi;
    if (auto e = archivi.apri(s.ic, ApriIC, ChiudiIC)) return e;
    {
        TransazioneLettura lettura;
        if (auto e = ErroreDi<RecIC>(lettura.stato(), operazione::Lettura)) return e;
        ErroreArchivio fallita;
        if (auto e = s.ic.scorri(ChiaveNome, [&](const RecIC& r) {
                // As "yyyymmdd" texts, dates compare in calendar order: "20240131" comes before
                // "20240201".
                if (r.data < da || r.data > a) return true;
                auto it = std::find_if(riepilogo.righe.begin(), riepilogo.righe.end(),
                                       [&](const RigaRiepilogoCorrispettivi& x) { return x.aliquota == r.aliquota; });
                // Inserting can move the rows in memory, so `it` must be taken again from the
                // result.
                if (it == riepilogo.righe.end()) it = riepilogo.righe.insert(riepilogo.righe.end(), {r.aliquota, {}, {}});
                Importo imponibile, imposta;
                // Amounts are converted before they are added, so the sums run in whole cents
                // without rounding drift.
                if ((fallita = Importo::daArchivio<RecIC>(r.imponibile, imponibile)) ||
                    (fallita = Importo::daArchivio<RecIC>(r.imposta, imposta)))
                    return false;
                it->imponibile = Importo::daCentesimi(it->imponibile.centesimi() + imponibile.centesimi());
                it->imposta = Importo::daCentesimi(it->imposta.centesimi() + imposta.centesimi());
                return true;
            }))
            return e;
        if (fallita) return fallita;
    }
    for (const auto& riga : riepilogo.righe)
        riepilogo.totale = Importo::daCentesimi(riepilogo.totale.centesimi() + riga.totale().centesimi());
    return {};
}

}  // namespace plimo
