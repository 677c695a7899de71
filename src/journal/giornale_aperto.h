// Work on the journal of the working year with its archive open: opened (and closed after) when no one has it
// open, left as it is otherwise. The opening reports its own failure.
#pragma once

#include "archive/apertura_archivi.h"
#include "archive/sessione.h"

namespace plimo {

// Runs `lavoro` (which returns a status) with `mc` open. Its status, or that of a failed opening.
template <class F>
int ConGiornaleAperto(F&& lavoro) {
    const bool aperto = sessione().mc.aperto();
    if (!aperto) {
        ApriMC();
        if (const int s = statoArchivio()) return s;
    }
    const int s = lavoro();
    if (!aperto) ChiudiMC();
    statoArchivio() = s;
    return s;
}

}  // namespace plimo
