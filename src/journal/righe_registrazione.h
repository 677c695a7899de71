// What the entry windows' rows read from the archives: the account a row names by its description, and the VAT
// a row's code gives its taxable amount.
#pragma once

#include "archive/archivio.h"
#include "common/importo.h"

#include <QString>

namespace plimo {

// The chart entry described exactly `descrizione`, when it takes postings: found with its account number in
// `conto`; absent (and `conto` empty) when there is none or it takes no postings; the failed read otherwise.
EsitoRicerca ContoPostabile(const QString& descrizione, QString& conto);

// The VAT of `imponibile` at the rate of VAT code `codice` (an empty code: 0): nothing, or the failed read or
// the refusal of a code missing from the table.
ErroreArchivio IvaDelCodice(const QString& codice, Importo imponibile, Importo& iva);

}  // namespace plimo
