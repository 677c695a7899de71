// The VAT balances record: record "1" of `si`, thirteen amounts (elements 1-12 the balances left by the
// settled months or quarters, element 13 the prior-year credit). Each window that changes it by hand changes
// one element only, re-read inside the save's transaction, so that what another workstation wrote meanwhile to
// the other elements stays.
#pragma once

#include "archive/numeri_archivio.h"
#include "common/importo.h"

#include <array>
#include <optional>

namespace plimo {

inline constexpr int ElementoCreditoAnnoPrecedente = 13;

// The thirteen amounts of record "1", indexed 1 to 13 (element 0 unused), or nullopt when `si` cannot be
// opened or the record cannot be read (reported at `posizione`).
std::optional<std::array<Importo, 14>> LeggiSaldiIva(int posizione);

// Writes `valore` into element `elemento` (1-13) of record "1" in one transaction: the record is read again
// inside it and only that element changes. A failure is reported (read at `posizioneLettura`, write at
// `posizioneScrittura`) and nothing is written. 0, or the failing status.
int ScriviSaldoIva(int elemento, Importo valore, int posizioneLettura, int posizioneScrittura);

}  // namespace plimo
