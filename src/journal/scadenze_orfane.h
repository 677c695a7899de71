// Due dates of an invoice or credit note left settled by a collection or payment that was deleted since: nothing
// clears a settlement, so the document's revision and deletion take them once the user agrees, instead of
// refusing for ever. They are taken so only on evidence: the rows kept with a collection or payment (`tt`,
// which outlive its registration) name the document under a registration no longer in the journal, and no
// collection or payment still in the journal refers to it (party, document date and number). Without that
// evidence a settlement holds the document as before.
#pragma once

#include "archive/errore_archivio.h"

namespace plimo {

struct PrimaRiga;

// Whether the settlements of the document of the registration whose first line is `prima` were left by a
// deleted collection or payment, in `orfane`; the failed read otherwise.
ErroreArchivio SaldateDaIncassoEliminato(const PrimaRiga& prima, bool& orfane);

}  // namespace plimo
