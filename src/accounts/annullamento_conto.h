// Deletion of an entry of the chart (window anpc): never a predefined entry, an entry with totals, or a
// mastro or conto with entries under it.
#pragma once

#include "archive/errore_archivio.h"

#include <QString>

namespace plimo {

class Domande;

// The check run when the field is left (and after F5): `annullabile` false, with a beep (and the message of a
// refusal), when the text names no entry, names a predefined entry or one with totals. `uscita`: on leaving the
// field an empty text is accepted silently. The failure of a read (`annullabile` false).
ErroreArchivio ControllaVoceAnnullabile(const QString& descrizione, bool uscita, bool& annullabile);
// "&Elimina": looks the entry up, refuses a parent with children, has the deletion confirmed (through
// `domande`) and deletes the record. Every check is repeated inside the deleting transaction, so that totals
// posted or children added meanwhile stop it. `annullata` true when the entry was deleted; the failure, if any.
ErroreArchivio AnnullaVoce(const QString& descrizione, Domande& domande, bool& annullata);

}  // namespace plimo
