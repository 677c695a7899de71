// The keys of a field that names a chart entry, on any line edit: F5 opens the search dialog of its kind
// (the field's text handed over, the field emptied, the choice put back), F9 the most-used sub-accounts, and
// typing is completed from the chart while the parameters switch the type-ahead on.
#pragma once

#include "accounts/completamento.h"
#include "accounts/ricerca.h"

#include <QLineEdit>
#include <functional>
#include <optional>

namespace plimo {

struct OpzioniCampoConto {
    TipoCampoConto tipo = TipoCampoConto::QualsiasiVoce;
    bool f9 = true;
    // Run after F5 or F9 has put the result into the field (the window's own check), when set.
    std::function<void()> dopoRicerca;
};

// The dialog F5 opens for a kind of field (none for description fields).
std::optional<TipoRicerca> RicercaDelCampo(TipoCampoConto tipo);

// F5 and F9 on a field, as the shared account field calls them.
void RicercaF5NelCampo(QLineEdit& campo, TipoRicerca tipo);
void RicercaF9NelCampo(QLineEdit& campo);

// Installs the keys on `campo` (the filter is owned by the field).
void CollegaCampoConto(QLineEdit* campo, OpzioniCampoConto opzioni);

}  // namespace plimo
