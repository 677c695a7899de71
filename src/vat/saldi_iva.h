// The VAT balances record: record "1" of `si`, thirteen amounts (elements 1-12 the balances left by the
// settled months or quarters, element 13 the prior-year credit). Each window that changes it by hand changes
// one element only, re-read inside the save's transaction, so that what another workstation wrote meanwhile to
// the other elements stays.
#pragma once

#include "common/importo.h"

#include <QString>
#include <array>

namespace plimo {

inline constexpr int ElementoCreditoAnnoPrecedente = 13;
// The name of the balances record in `si`.
inline const QString RecordSaldiIva = QStringLiteral("1");

// The thirteen amounts of record "1" into `saldi`, indexed 1 to 13 (element 0 unused); the failure when `si`
// cannot be opened or the record (or one of its amounts) cannot be read.
ErroreArchivio LeggiSaldiIva(std::array<Importo, 14>& saldi);

// Writes `valore` into element `elemento` (1-13) of record "1" in one transaction: the record is read again
// inside it and only that element changes. The failure it stopped on, nothing written.
ErroreArchivio ScriviSaldoIva(int elemento, Importo valore);

}  // namespace plimo
