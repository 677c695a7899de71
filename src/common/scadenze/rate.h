// The instalments of a payment condition: the split of a document total and the due date of each instalment.
#pragma once

#include "archive/records/rec_cpag.h"
#include "common/importo.h"

#include <QStringList>
#include <array>

namespace plimo {

// Splits a total into `numeroRate` (1 to 4) equal instalments cut to the cent; the remainder goes on the
// first, the instalments beyond the count are 0.
std::array<Importo, 4> RipartisciRate(Importo totale, int numeroRate);

// The due dates "yyyymmdd" of the instalments of `condizione` for a document dated `dataDocumento`
// ("yyyymmdd"): the document date alone at sight; otherwise from the month of the first instalment on, with
// the skip of August, the day rules (end of month, fixed day 10, 15 or 20) and the August rules, each date
// brought within its month. Leap years follow the Gregorian rule.
QStringList DateScadenze(const QString& dataDocumento, const RecCPAG& condizione);

// Days of a month.
int GiorniDelMese(int mese, int anno);

}  // namespace plimo
