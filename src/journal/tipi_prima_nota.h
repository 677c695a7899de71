// The kinds of registration the journal windows filter by (print, view): option name, caption and the
// operation code a line must carry ("" for "Tutti", every line), in the order the windows show them.
#pragma once

#include <QList>

namespace plimo {

struct TipoPrimaNota {
    const char* opzione;
    const char* titolo;
    const char* codice;
};

const QList<TipoPrimaNota>& TipiPrimaNota();

}  // namespace plimo
