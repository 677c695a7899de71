// Work on the journal of the working year with its archive open: opened (and closed after) when no one has it
// open, left as it is otherwise. Nothing is reported here: the caller reports what comes back.
#pragma once

#include "archive/archivi_in_uso.h"
#include "archive/sessione.h"

namespace plimo {

// Runs `lavoro` (which returns an ErroreArchivio) with `mc` open. Its value, or that of a failed opening.
template <class F>
ErroreArchivio ConGiornaleAperto(F&& lavoro) {
    ArchiviInUso archivi;
    if (auto e = archivi.apri(sessione().mc, ApriMC, ChiudiMC)) return e;
    return lavoro();
}

}  // namespace plimo
