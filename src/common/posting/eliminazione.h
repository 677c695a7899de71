// Removal of a registration: every journal line with its amounts taken back from the account totals and, by
// kind, its VAT-register rows, due dates and deferred-VAT items. The rows kept in `tt` stay.
#pragma once

#include <QString>

namespace plimo {

class ArchiviInUso;

// Removes the registration `numeroRegistrazione` (plain digits, as the journal keeps it) in one transaction
// (a savepoint of the caller's, when one is open): all of it, or nothing when a call fails (reported). A
// number that no line carries removes nothing. 0, or the status of the failure. Lines take their amounts back
// from the totals by the same rule by which they were posted (RigaNeiProgressivi). A total that would leave
// what a record keeps refuses the removal: its text goes to `rifiuto` (for a caller holding a transaction of
// its own), or is shown once the removal's transaction has rolled back. It takes "mc" first, as a save does;
// another workstation's lock held beyond the wait answers "in use" (InUso, DatoInUso).
int EliminaRegistrazione(const QString& numeroRegistrazione, QString* rifiuto = nullptr);

// Opens `mc` and every archive the removal of that registration touches, so that the removal can run inside a
// transaction begun afterwards (a save that replaces the registration). 0, or the failure (reported).
int ApriArchiviEliminazione(const QString& numeroRegistrazione, ArchiviInUso& archivi);

}  // namespace plimo
