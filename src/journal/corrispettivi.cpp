/*
 * Splits a gross amount into taxable amount and VAT in whole cents, and looks a receipts number up
 * in its register. The split uses integers once the rate has been scaled, so the two parts add up
 * to the gross exactly.
 */
#include "journal/corrispettivi.h"

#include "archive/apertura_archivi.h"
#include "archive/sessione.h"
#include "common/posting/archivi_in_uso.h"
#include "common/posting/registrazione.h"
#include "journal/fattura.h"

#include <cmath>

namespace plimo {

ImportoScorporato Scorporo(Importo lordo, double aliquota) {
    if (aliquota == 0) return {lordo, {}};
    // Rate in thousandths of a per cent: gross × 100 / (100 + rate), exact in integers.
    const qint64 millesimi = std::llround(aliquota * 1000.0);
    // Widened to 128 bits before multiplying, because cents times 100,000 could overflow 64 bits.
    const __int128 numeratore = static_cast<__int128>(lordo.centesimi()) * 100'000;
    const __int128 divisore = 100'000 + millesimi;
    const __int128 assoluto = numeratore < 0 ? -numeratore : numeratore;
    // Adding half the divisor, with both terms doubled, rounds to nearest on the absolute value;
    // the sign comes back afterwards.
    __int128 q = (2 * assoluto + divisore) / (2 * divisore);
    if (numeratore < 0) q = -q;
    Importo imponibile = Importo::daCentesimi(static_cast<qint64>(q));
    Importo imposta = Importo::daCentesimi(lordo.centesimi() - imponibile.centesimi());
    const Importo ricalcolata = imponibile.iva(aliquota);
    const qint64 eccesso = imponibile.centesimi() + ricalcolata.centesimi() - lordo.centesimi();
    // Example: 1.30 at 22 gives taxable 1.07 and VAT 0.23, but the VAT on 1.07 is 0.24, one cent
    // over; the result becomes 1.06 and 0.24.
    if (eccesso == (lordo < Importo{} ? -1 : 1)) {
        imposta = ricalcolata;
        imponibile = Importo::daCentesimi(lordo.centesimi() - ricalcolata.centesimi());
    }
    return {imponibile, imposta};
}

EsitoRicerca NumeroCorrispettivoRegistrato(const QString& registro, const QString& numero) {
    if (OltreIlRegistro(numero)) return {};
    auto& ic = sessione().ic;
    ArchiviInUso archivi;
    if (auto e = archivi.apri(ic, ApriIC, ChiudiIC)) return {Lettura::Errore, e};
    return ic.cerca(RecIC::ChiaveRegistroNumero, registro + NumeroCinqueCifre(numero));
}

}  // namespace plimo
