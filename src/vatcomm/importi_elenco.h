// The amount texts of the communication lists: decimal text with a point, no thousands separators, no
// trailing zeros, no zero before the point under 1 ("1234.5", ".5", "-10"), and the same in whole units.
#pragma once

#include "common/importo.h"

#include <QString>

namespace plimo {

// The plain amount text of a typed amount: 1.234,50 gives "1234.5", 0,50 ".5", -0,50 "-.5", 0 "0".
QString TestoImportoSemplice(Importo importo);
// Whole units rounded down (the largest whole number not above): 1234,56 gives "1234", -0,50 "-1".
QString TestoUnitaInferiori(Importo importo);
// A sum kept in ten-thousandths, in whole units truncated toward zero: -0,40 gives "0" (never "-0").
QString TestoUnitaTroncate(qint64 decimillesimi);

}  // namespace plimo
