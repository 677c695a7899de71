// The companies of the registry for the windows that work on another company than the current one: names in
// the order of the name index, each with its code.
#pragma once

#include "archive/errore_archivio.h"

#include <QString>
#include <vector>

namespace plimo {

struct AziendaRegistro {
    QString ragioneSociale;
    QString codice;
};

// Reads the registry through the name index into `aziende` (a read failure ends the list), then reads the
// current company's record again, so that it stays the one in force. The first failure, for the window.
[[nodiscard]] ErroreArchivio AziendeRegistro(std::vector<AziendaRegistro>& aziende);

}  // namespace plimo
