// Deletion of an entry of the chart (window anpc): never a predefined entry, an entry with totals, or a
// mastro or conto with entries under it.
#pragma once

#include <QString>

namespace plimo {

class Domande;

// The check run when the field is left (and after F5): false, with a beep (and the message of a refusal),
// when the text names no entry, names a predefined entry or one with totals. `uscita`: on leaving the field
// an empty text is accepted silently.
bool ControllaVoceAnnullabile(const QString& descrizione, bool uscita);

// "&Elimina": looks the entry up, refuses a parent with children, has the deletion confirmed (through
// `domande`) and deletes the record. Every check is repeated inside the deleting transaction, so that totals
// posted or children added meanwhile stop it. True when the entry was deleted.
bool AnnullaVoce(const QString& descrizione, Domande& domande);

}  // namespace plimo
