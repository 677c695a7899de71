// Registration of a new customer or supplier: the number from the counter "conto", the complete code, the
// two search keys and the copy into the next year's chart, all in one transaction.
#pragma once

#include "archive/archivio.h"
#include "parties/dati_parte.h"
#include "parties/tipo_parte.h"

namespace plimo {

// The check of the name field when it is left: an entry of any kind with this name is refused with
// "Già registrato" (type 48, "Errore"). Success when the name may stay (also an empty one); otherwise the
// refusal or the failed read, for the window to report.
ErroreArchivio NomeParteLibero(const QString& nome);

// Saves a new party, its five-digit number then in `numero`. A blank name and a name another workstation
// registered meanwhile ("Già registrato") are refused; an archive failure writes nothing. The refusal or the
// failure comes back for the window to report once the transaction has ended; status 4 when another workstation kept
// the counter (the window asks).
ErroreArchivio RegistraParte(const TipoParte& tipo, const DatiParte& dati, QString& numero);

}  // namespace plimo
