// The update of opening balances `AGG`, apart from its window: every balance-sheet entry of the working year
// takes as opening balance the final balance it has in the previous year's chart, and its final balance is
// computed again. Each entry is re-read and rewritten under its record lock, all in one transaction, so that
// totals posted meanwhile by another workstation are kept. Refused once the opening entry is posted.
#pragma once

#include "archive/errore_archivio.h"

#include <QString>
#include <QStringList>

namespace plimo {

enum class EsitoSaldiIniziali {
    Aggiornati,
    AnnoPrecedenteAssente,  // refused "Archivi anno precedente non presenti" (errore)
    AperturaEffettuata,     // refused "Operazione non effettuabile. Bilancio apertura già effettuato." (errore)
    RecordInUso,            // an entry held by another workstation: nothing changed (datoInUso)
    Errore                  // a failure (errore): nothing changed
};

struct RisultatoSaldiIniziali {
    EsitoSaldiIniziali esito = EsitoSaldiIniziali::Errore;
    int aggiornati = 0;
    QStringList nonRegistrati;  // descriptions of the previous year's entries the working year lacks (warned)
    ErroreArchivio errore;      // what the window reports once the procedure ended
    QString datoInUso;
};

RisultatoSaldiIniziali AggiornaSaldiIniziali();

}  // namespace plimo
