// The cancellation in place of the registrations that have no revision window: the collections and payments
// of invoices with deferred VAT and the year-end entries (closing of the income accounts, closing of the
// balance-sheet accounts, opening entry). Each removes every journal line of the registration with its amounts
// taken back from the totals of its account, mastro and conto (as far as they were posted), and undoes the
// mark it left: the deferred-VAT items it settled are open again, or the year-end procedure's done-marker is
// empty so that the procedure can run again. All of it in one transaction: a failure (reported) leaves the
// archives as they were.
//
// Each takes the registration's number as its lines keep it and answers 0, or the status of the failure. A
// registration that is no longer in the journal is left alone (0).
#pragma once

#include <QString>

namespace plimo {

// A collection with deferred VAT ("if", origin 2). The due dates it settled stay settled: they are named in a
// message afterwards.
int AnnullaIncassoIvaDifferita(const QString& numeroRegistrazione);
// A payment with deferred VAT ("pf", origin 2); likewise.
int AnnullaPagamentoIvaDifferita(const QString& numeroRegistrazione);
// The closing of the income accounts ("ce"): its done-marker (field 1 of the year-end record) is emptied.
int AnnullaChiusuraContiEconomici(const QString& numeroRegistrazione);
// The closing of the balance-sheet accounts ("cp"): field 2 emptied.
int AnnullaChiusuraContiPatrimoniali(const QString& numeroRegistrazione);
// The opening entry ("ap"): only its posted lines leave the totals (the account lines stand in the opening
// balances); its done-marker and its date (fields 3 and 6) are emptied.
int AnnullaBilancioApertura(const QString& numeroRegistrazione);

}  // namespace plimo
