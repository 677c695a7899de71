// Ten-thousandths of a euro: the fixed point that sums finer than a cent are kept in (depreciation quotas and
// rates, the taxable split over the VAT rates, a withholding before its rounding, the VAT communication's
// totals). The one conversion from a floating value and the one rounding back to an amount.
#pragma once

#include "common/importo.h"

#include <QtGlobal>

namespace plimo {

// A value in ten-thousandths, the nearest (halves to the even one, the floating point unit's rounding).
// A value that is not a number or lies beyond 10^14 is no value of the books: 0.
qint64 InDecimillesimi(double valore);

// Ten-thousandths to the amount in whole cents, halves away from zero.
Importo DaDecimillesimi(qint64 decimillesimi);

}  // namespace plimo
