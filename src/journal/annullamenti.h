// The cancellation in place of the registrations that have no revision window: the collections and payments
// of invoices with deferred VAT and the year-end entries (closing of the income accounts, closing of the
// balance-sheet accounts, opening entry). Each removes every journal line of the registration with its amounts
// taken back from the totals of its account, mastro and conto (as far as they were posted), and undoes the
// mark it left: the deferred-VAT items it settled are open again, or the year-end procedure's done-marker is
// empty so that the procedure can run again. All of it in one transaction: a failure leaves the archives as
// they were and comes back for the window to report.
//
// Each takes the registration's number as its lines keep it and answers nothing, or the failure. A
// registration that is no longer in the journal (removed at another workstation since the list showed it) is
// refused with nothing written. `avviso`, when given, receives the notice the window shows once the
// cancellation is done (empty when there is none).
#pragma once

#include "archive/errore_archivio.h"

#include <QString>

namespace plimo {

// A collection with deferred VAT ("if", origin 2). The due dates it settled stay settled: the notice names them.
ErroreArchivio AnnullaIncassoIvaDifferita(const QString& numeroRegistrazione, QString* avviso = nullptr);
// A payment with deferred VAT ("pf", origin 2); likewise.
ErroreArchivio AnnullaPagamentoIvaDifferita(const QString& numeroRegistrazione, QString* avviso = nullptr);
// The closing of the income accounts ("ce"): its done-marker (field 1 of the year-end record) is emptied.
ErroreArchivio AnnullaChiusuraContiEconomici(const QString& numeroRegistrazione, QString* avviso = nullptr);
// The closing of the balance-sheet accounts ("cp"): field 2 emptied.
ErroreArchivio AnnullaChiusuraContiPatrimoniali(const QString& numeroRegistrazione, QString* avviso = nullptr);
// The opening entry ("ap"): only its posted lines leave the totals (the account lines stand in the opening
// balances); its done-marker and its date (fields 3 and 6) are emptied.
ErroreArchivio AnnullaBilancioApertura(const QString& numeroRegistrazione, QString* avviso = nullptr);

}  // namespace plimo
