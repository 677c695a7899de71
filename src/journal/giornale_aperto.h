// Work on the journal of the working year with its archive open: opened (and closed after) when no one has it
// open, left as it is otherwise. A failed opening is reported here.
#pragma once

#include "archive/apertura_archivi.h"
#include "archive/rapporto_errori.h"
#include "archive/sessione.h"

namespace plimo {

// Runs `lavoro` (which returns a status) with `mc` open. Its status, or that of a failed opening.
template <class F>
int ConGiornaleAperto(F&& lavoro) {
    const bool aperto = sessione().mc.aperto();
    if (!aperto) {
        const ErroreArchivio e = ApriMC();
        ControllaStato(e);
        if (e) return e.stato;
    }
    const int s = lavoro();
    if (!aperto) ChiudiMC();
    statoArchivio() = s;
    return s;
}

}  // namespace plimo
