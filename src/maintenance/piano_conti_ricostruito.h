// The rebuild of the current company's chart of accounts for the index rebuild: every record copied into the
// work archive `temppc` of the data folder and back, and the predefined entries that are missing written again.
#pragma once

#include "archive/errore_archivio.h"

namespace plimo {

// Copies the chart `pc` of the current company and year record by record into `temppc` (made afresh, left in
// the data folder) with the opening and final balances rounded to four decimals (halves to even) and every
// other field as read, compares the counts and copies `temppc` back over `pc`, all in one transaction: on any
// failure the chart stays as it was. The session's `pc` is closed on return. The failure it stopped on; the
// counts that differ are said here, and come back as ContiDiversi (nothing more to report).
ErroreArchivio RicostruisciPianoConti();
inline ErroreArchivio ContiDiversi() { return {-1, 0, 0, 0, {}, {}}; }

// Writes the sixteen predefined entries into the session's `pc` (open), insert only: an entry whose number
// exists stays as it is. A failure other than an existing number ends the writing and comes back.
ErroreArchivio ScriviContiPredefiniti();

// A balance rounded to four decimals, halves to even; false (the value unchanged) when it is too large for
// four decimals in 64 bits.
bool ArrotondaQuattroDecimali(double& valore);

}  // namespace plimo
