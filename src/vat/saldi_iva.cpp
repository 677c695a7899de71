/*
 * Reads the thirteen VAT balances together and writes them one at a time. Both ways go through
 * `elementoDi`, so they agree on which field an element number means.
 */
#include "vat/saldi_iva.h"

#include "archive/apertura_archivi.h"
#include "archive/record_manager.h"
#include "archive/sessione.h"
#include "common/posting/archivi_in_uso.h"

namespace plimo {

namespace {

// The number indexes `saldoPeriodo` as it is, with no shift: element 3 is `saldoPeriodo[3]`.
// Nothing checks the range here, so callers must keep to 1-13.
double& elementoDi(RecSI& r, int elemento) {
    return elemento == ElementoCreditoAnnoPrecedente ? r.creditoAnnoPrecedente : r.saldoPeriodo[elemento];
}

}  // namespace

ErroreArchivio LeggiSaldiIva(std::array<Importo, 14>& saldi) {
    saldi = {};
    ArchiviInUso archivi;
    if (auto e = archivi.apri(sessione().si, ApriSI, ChiudiSI)) return e;
    auto& si = sessione().si;
    if (auto e = si.trova(ChiaveNome, RecordSaldiIva)) return e;  // the record is always there: absent is an error
    for (int e = 1; e <= 13; ++e)
        if (auto errore = Importo::daArchivio<RecSI>(elementoDi(si.r, e), saldi[e])) return errore;
    return {};
}

ErroreArchivio ScriviSaldoIva(int elemento, Importo valore) {
    ArchiviInUso archivi;
    if (auto e = archivi.apri(sessione().si, ApriSI, ChiudiSI)) return e;
    auto& si = sessione().si;
    Transazione transazione;
    if (auto e = ErroreDi<RecSI>(transazione.stato(), operazione::Registrazione)) return e;
    if (auto e = si.trova(ChiaveNome, RecordSaldiIva)) return e;
    // The record is rewritten whole, so the copy of what was just read is what preserves the other
    // twelve amounts.
    si.r2 = si.r;
    elementoDi(si.r2, elemento) = valore.euro();
    if (auto e = si.put(RecordSaldiIva, PutRiscrivi)) return e;
    return ErroreDi<RecSI>(transazione.commit(), operazione::Registrazione);
}

}  // namespace plimo
