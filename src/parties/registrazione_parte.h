// Registration of a new customer or supplier: the number from the counter "conto", the complete code, the
// two search keys and the copy into the next year's chart, all in one transaction.
#pragma once

#include "archive/archivio.h"
#include "parties/dati_parte.h"
#include "parties/tipo_parte.h"

namespace plimo {

// The check of the name field when it is left: an entry of any kind with this name beeps and shows
// "Già registrato" (type 48, "Errore"). True when the name may stay (also an empty one).
bool NomeParteLibero(const QString& nome);

// Saves a new party. "Non è stata inserita la ragione sociale" for a blank name, "Già registrato" for a name
// another workstation registered meanwhile; an archive failure is reported and nothing is written. The
// party's five-digit number, or an empty text when nothing was saved (statoArchivio "in use", InUso, when
// another workstation kept the counter: the window asks).
QString RegistraParte(const TipoParte& tipo, const DatiParte& dati);

}  // namespace plimo
