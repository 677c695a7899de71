// The receipts summary: the receipts of `ic` dated within a range (both bounds included) summed by the exact
// rate text, one row per rate in the order the rates are first met, with no limit on their number.
#pragma once

#include "common/importo.h"

#include <QString>
#include <vector>

namespace plimo {

struct RigaRiepilogoCorrispettivi {
    QString aliquota;  // as stored
    Importo imponibile;
    Importo imposta;
    Importo totale() const { return Importo::daCentesimi(imponibile.centesimi() + imposta.centesimi()); }
};

struct RiepilogoCorrispettivi {
    std::vector<RigaRiepilogoCorrispettivi> righe;
    Importo totale;  // of every row
};

// `da` and `a` as "yyyymmdd", into `riepilogo`. The failure when `ic` cannot be opened or read.
ErroreArchivio CalcolaRiepilogoCorrispettivi(const QString& da, const QString& a, RiepilogoCorrispettivi& riepilogo);

}  // namespace plimo
