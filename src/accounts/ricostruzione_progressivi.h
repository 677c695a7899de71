// Rebuild of the progressive totals of the chart (window RICO): every entry's debit and credit totals are
// thrown away and rebuilt from the journal lines of the working year, each line counted on its account, the
// account's mastro and its conto exactly as the posting of a registration counts it; final balances follow.
#pragma once

#include "archive/records/rec_mc.h"

#include <functional>

namespace plimo {

// Whether ordinary posting left this journal line out of the totals: the account lines of the opening entry
// (operation "ap", description "Bilancio apertura"), whose amounts already stand in the opening balances.
bool RigaEsclusaDaiProgressivi(const RecMC& riga);

// The progress bar's maximum: the journal-line counter "mc" of `pr` times 1.5, or 100 when that is 0.
int MassimoAvanzamentoRicostruzione();

// Rebuilds the totals in one transaction: all of them or none. `avanzamento` is called once per journal line
// read (lines of other years included) with the count so far. 0 on success; otherwise the failing status,
// reported, with the chart as it was.
int RicostruisciProgressivi(const std::function<void(int)>& avanzamento = {});

}  // namespace plimo
