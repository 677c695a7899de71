/*
 * Defines StampaFoglio with an empty body: calling it does nothing.
 */
#include "common/ui/foglio_stampa.h"

#include "common/foglio/foglio_dati.h"

namespace plimo {

void StampaFoglio(const FoglioDati&, QWidget*) {}

}  // namespace plimo
