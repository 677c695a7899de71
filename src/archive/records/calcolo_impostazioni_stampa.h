// The print settings taken from the parameter record.
#pragma once

#include "archive/records/rec_param.h"
#include "base/impostazioni_stampa.h"

namespace plimo {

// The print settings of the parameter record. Choosing another font when the stored one is not installed is
// the start-up's business, not this function's.
ImpostazioniStampa CalcolaImpostazioniStampa(const RecPARAM& parametri);

}  // namespace plimo
