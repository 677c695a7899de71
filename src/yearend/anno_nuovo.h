// The opening of the next accounting year `APANNO`, apart from its window: every archive of the next year of
// the current company made in one transaction, with the chart carried over (final balances of the balance-sheet
// entries as opening balances, totals at zero), the most-used accounts, the counters of a new year and empty
// year-end markers. The working year does not change.
#pragma once

#include "archive/errore_archivio.h"

#include <QString>

namespace plimo {

enum class EsitoAnnoNuovo {
    Creato,
    GiaAperti,  // the next year exists whole: "Archivi già aperti" (one left half made is made again)
    Errore      // a failure; nothing was made
};

// What the opening came to, and what the window reports once it has ended: the refusal "Archivi già aperti" or
// the failed archive call (a file step that failed has told the user itself).
struct RisultatoAnnoNuovo {
    EsitoAnnoNuovo esito = EsitoAnnoNuovo::Creato;
    ErroreArchivio errore;
};

RisultatoAnnoNuovo ApriAnnoNuovo();

}  // namespace plimo
