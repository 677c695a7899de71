// Rebuild of the progressive totals of the chart (window RICO): every entry's debit and credit totals are
// thrown away and rebuilt from the journal lines of the working year, each line counted on its account, the
// account's mastro and its conto exactly as the posting of a registration counts it (the same rule of which
// lines reach the totals, RigaNeiProgressivi, and the same checked sums); final balances follow.
#pragma once

#include "archive/errore_archivio.h"

#include <functional>
#include <vector>

namespace plimo {

// The progress bar's maximum: the journal-line counter "mc" of `pr` times 1.5, or 100 when that is 0.
int MassimoAvanzamentoRicostruzione();

// Rebuilds the totals in one transaction: all of them or none. `avanzamento` is called once per journal line
// read (lines of other years included) with the count so far. Answers the failure, with the chart as it was:
// a failed archive call, or a journal amount or a rebuilt total beyond what a record keeps to the cent
// (refused, naming the account). An entry named by a line, or a line's mastro or conto, that is not in the
// chart is skipped and listed in `vociMancanti` (one value each, for the window to report after the rebuild).
ErroreArchivio RicostruisciProgressivi(std::vector<ErroreArchivio>& vociMancanti,
                                       const std::function<void(int)>& avanzamento = {});

}  // namespace plimo
