// The budget of the working year (archive `bp`): twelve monthly amounts per account, kept by the budget entry
// and set beside the actual amounts by the budget balance sheet. An account carries a budget when it is a
// sub-account or one of the conti of all customers, suppliers and agents ("00005", "00006", "00007").
#pragma once

#include "archive/archivio.h"
#include "common/importo.h"
#include "reports/balance/prospetto_bilancio.h"

#include <array>

namespace plimo {

using ImportiMesi = std::array<Importo, 12>;  // January to December

// The account that `descrizione` names in the chart (exact description), when it can carry a budget.
struct ContoBudget {
    EsitoRicerca lettura;  // Trovato: an account with that description; Errore: the failed read
    QString conto;
    bool ammesso = false;  // it can carry a budget
};
ContoBudget CercaContoBudget(const QString& descrizione);

// The months of an account (`bp` opened when it is not open); twelve zeros for an account without a budget. A stored amount that
// does not convert is a read error.
EsitoRicerca LeggiBudget(const QString& conto, ImportiMesi& mesi);
// Writes the account's twelve months whole, replacing its earlier budget (`bp` opened when it is not open), or
// the failed opening or write.
ErroreArchivio ScriviBudget(const QString& conto, const ImportiMesi& mesi);

// Puts the budget of month `mese` (1-12) beside every account line of both statements (`bp` open). A read
// error ends as Errore.
EsitoReport AggiungiPrevisioni(BilancioCompilato& bilancio, int mese);

}  // namespace plimo
