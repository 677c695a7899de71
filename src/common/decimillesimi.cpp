/*
 * Converts floating values to ten-thousandths and those to cents.
 */
#include "common/decimillesimi.h"

#include <cmath>

namespace plimo {

qint64 InDecimillesimi(double valore) {
    if (!std::isfinite(valore) || std::fabs(valore) > 1e14) return 0;
    return static_cast<qint64>(std::nearbyint(valore * 10000.0));
}

Importo DaDecimillesimi(qint64 d) {
    // 149 gives 1 cent, 150 gives 2, -150 gives -2.
    return Importo::daCentesimi(d >= 0 ? (d + 50) / 100 : -((-d + 50) / 100));
}

}  // namespace plimo
