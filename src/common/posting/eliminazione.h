// Removal of a registration: every journal line with its amounts taken back from the account totals and, by
// kind, its VAT-register rows, due dates and deferred-VAT items. The rows kept in `tt` stay.
#pragma once

#include "archive/errore_archivio.h"

#include <QString>

namespace plimo {

class ArchiviInUso;
struct Impronta;

// Removes the registration `numeroRegistrazione` (plain digits, as the journal keeps it) in one transaction
// (a savepoint of the caller's, when one is open): all of it, or nothing when a call fails. A number that no
// line carries removes nothing. Nothing, or the failure. Lines take their amounts back from the totals by the
// same rule by which they were posted (RigaNeiProgressivi); a total that would leave what a record keeps
// refuses the removal (a refusal naming the account). It takes "mc" first, as a save does; another
// workstation's lock held beyond the wait answers "in use" (InUso, DatoInUso). With `attesa` (what a revision
// window saw at its opening) the registration is first read again inside the transaction: one changed, removed,
// settled or collected meanwhile is refused (RegistrazioneInvariata) and nothing is removed.
ErroreArchivio EliminaRegistrazione(const QString& numeroRegistrazione, const Impronta* attesa = nullptr);

// Opens `mc` and every archive the removal of that registration touches, so that the removal can run inside a
// transaction begun afterwards (a save that replaces the registration). Nothing, or the failure.
ErroreArchivio ApriArchiviEliminazione(const QString& numeroRegistrazione, ArchiviInUso& archivi);

}  // namespace plimo
