// The companies of the registry for the windows that work on another company than the current one: names in
// the order of the name index, each with its code.
#pragma once

#include <QString>
#include <vector>

namespace plimo {

struct AziendaRegistro {
    QString ragioneSociale;
    QString codice;
};

// Reads the registry through the name index (a read failure is reported and ends the list), then reads the
// current company's record again, so that it stays the one in force.
std::vector<AziendaRegistro> AziendeRegistro();

}  // namespace plimo
