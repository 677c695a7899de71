// Work on the journal of the working year with its archive open: opened (and closed after) when no one has it
// open, left as it is otherwise. Nothing is reported here: the caller reports what comes back.
#pragma once

#include "archive/apertura_archivi.h"
#include "archive/sessione.h"

namespace plimo {

// Runs `lavoro` (which returns an ErroreArchivio) with `mc` open. Its value, or that of a failed opening.
template <class F>
ErroreArchivio ConGiornaleAperto(F&& lavoro) {
    const bool aperto = sessione().mc.aperto();
    if (!aperto) {
        if (auto e = ApriMC()) return e;
    }
    ErroreArchivio e = lavoro();
    if (!aperto) ChiudiMC();
    return e;
}

}  // namespace plimo
