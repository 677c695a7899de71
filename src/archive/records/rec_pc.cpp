/*
 * Copies one account record whole over another, then restores three target strings.
 */
#include "archive/records/rec_pc.h"

namespace plimo {

void CopiaRecordPc(const RecPC& da, RecPC& a) {
    // Must precede the assignment, which overwrites element 0 too.
    const QString zero60 = a.riservato60[0];
    const QString zero61 = a.riservato61[0];
    const QString zero62 = a.riservato62[0];
    a = da;
    a.riservato60[0] = zero60;
    a.riservato61[0] = zero61;
    a.riservato62[0] = zero62;
}

}  // namespace plimo
