// The deferred-VAT items of an invoice with deferred VAT (origin 2): its VAT and taxable amount shared over
// the instalments of its due dates, one item per instalment with VAT, in `is` (sales) or `if` (purchases).
#pragma once

#include "common/posting/registrazione.h"
#include "common/scadenze/genera_scadenze.h"

#include <array>

namespace plimo {

struct QuotaIvaDifferita {
    Importo imponibile;
    Importo imposta;
    Importo importoRata;
};

// The shares of instalments 1 to 4. With `numeroRate` 0 or 1 (or a total of 0) instalment 1 takes the whole
// amounts; otherwise instalment k takes VAT × importiRate[k] / total and taxable × importiRate[k] / total,
// each cut to the cent, and instalment 1 also what is left over, so that the shares add up exactly.
std::array<QuotaIvaDifferita, 4> QuoteIvaDifferita(Importo totale, Importo imponibile, Importo imposta, int numeroRate,
                                                    const std::array<Importo, 4>& importiRate);

// Writes the items of a registration of origin 2, after its due dates: `rate` is what the due-date
// generation of this registration gave (no instalments when there was none). The amounts are those of
// the rows with VAT (purchases: of fully deductible codes); the instalment amounts take the total negated for
// a credit note. Each item is numbered by the counter "is" (sales) or "isf" (purchases) under its lock and
// carries `legame`, the link to the registration (LegameRegistrazione). The failure or the refusal, if any.
ErroreArchivio RipartisciIvaDifferita(const Registrazione& registrazione, const RateGenerate& rate,
                                      const QString& legame);

}  // namespace plimo
