// The keys of a field that names a chart entry: F5 opens the search dialog of its kind (the field's text handed
// over, the field emptied, the choice put back), F9 the most-used sub-accounts, and typing is completed from the
// chart while the parameters switch the type-ahead on. Every window plugs them into its shared account field
// with one call:
//     auto* cliente = new CampoConto;
//     CollegaRicercheConto(*cliente, TipoCampoConto::Cliente);
#pragma once

#include "common/conti/completamento.h"
#include "common/conti/ricerca.h"
#include "common/ui/campi/campo_conto.h"

#include <QLineEdit>
#include <functional>
#include <optional>

namespace plimo {

// The dialog F5 opens for a kind of field (none for description fields).
std::optional<TipoRicerca> RicercaDelCampo(TipoCampoConto tipo);

// F5 and F9 on a field, as the shared account field calls them.
void RicercaF5NelCampo(QLineEdit& campo, TipoRicerca tipo);
void RicercaF9NelCampo(QLineEdit& campo);

// Plugs F5 (the search of `tipo`), F9 (when `f9` is true and the kind has a search) and the type-ahead into
// `campo`. `dopoRicerca`, when set, runs after F5 or F9 has put its result into the field (the window's own
// check of the field).
void CollegaRicercheConto(CampoConto& campo, TipoCampoConto tipo, bool f9 = true,
                          std::function<void()> dopoRicerca = {});

}  // namespace plimo
