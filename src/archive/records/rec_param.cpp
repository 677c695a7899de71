/*
 * Copies one parameter record over another, except for six values that the destination keeps.
 */
#include "archive/records/rec_param.h"

namespace plimo {

void CopiaParametri(const RecPARAM& da, RecPARAM& a) {
    const QString zero1 = a.riservato1[0];
    const QString zero2 = a.riservato2[0];
    const QString zero3 = a.riservato3[0];
    const QString zero66 = a.riservato66[0];
    const QString campo78 = a.riservato78;
    const QString campo79 = a.riservato79;
    // This overwrites the kept values too, so a further one needs both saving above and restoring
    // below.
    a = da;
    a.riservato1[0] = zero1;
    a.riservato2[0] = zero2;
    a.riservato3[0] = zero3;
    a.riservato66[0] = zero66;
    a.riservato78 = campo78;
    a.riservato79 = campo79;
}

}  // namespace plimo
