// The annual VAT settlement with deferred VAT: the summaries by VAT code of the purchase, sales and receipts
// registers, the VAT of each side in four classes (not deferred; deferred, of the year or of earlier years,
// and collected or paid in the year; deferred to later years) by the invoice date and the date of collection
// or payment, and the result of the year with the credit carried from the previous one, on three pages.
#pragma once

#include "vat/liquidazione/liquidazione_iva.h"

namespace plimo {

// Compiles the settlement into `doc` (an empty document) inside the caller's read transaction; `civa`, `si`,
// `ia`, `iv`, `ic`, `is` and `if` must be open. Of the options it takes the company heading, the rounding to
// whole euro, the pro-rata and the descriptions of the codes. A failed walk ends it as Errore; a VAT code row
// that cannot be read, and a code of the purchases missing from the table, go into `avvisi`.
EsitoReport CompilaLiquidazioneAnnualeDifferita(DocumentoReport& doc, const OpzioniLiquidazione& o,
                                                FigureLiquidazione& figure, AvvisiRegistro& avvisi,
                                                const ProgressoReport& progresso = {});

}  // namespace plimo
