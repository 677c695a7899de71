// The copy of the current company's chart of accounts into a working year of another company whose chart holds
// only the predefined entries, and of its balance-sheet schemas.
#pragma once

#include "archive/errore_archivio.h"
#include "common/conti/regole_conti.h"

#include <QString>

namespace plimo {

class Domande;

struct SceltaCopiaPiano {
    QString codice;  // target company
    QString anno;    // target working year
    bool piano = true;
    bool clienti = true;
    bool fornitori = true;
    bool schemi = false;
};

enum class EsitoCopiaPiano {
    Fatta,              // the window closes
    ArchiviNonPresenti, // "Archivi non presenti": the window stays open
    NonEffettuabile,    // "Operazione non effettuabile": the window closes
    Rifiutata,          // wrong password, files in use elsewhere: the window stays open
    NonConfermata,      // the schemas' question not answered Yes: the window stays open (the chart is copied)
    Errore              // a failure; the target's chart and counter are as they were
};

// What the copy came to, and the failure or refusal the window reports (once, after the copy ended).
struct RisultatoCopiaPiano {
    EsitoCopiaPiano esito = EsitoCopiaPiano::Fatta;
    ErroreArchivio errore;
};

// Whether an entry of kind `tipoConto` is copied with the choices of `scelta`.
bool VoceDaCopiare(const QString& tipoConto, const SceltaCopiaPiano& scelta);

// The OK of the copy window; the target's password and the schemas' question go through `domande`. A target
// whose counter "conto" is above LIMITE_CONTI_PREDEFINITI has entries of its own and receives no chart.
RisultatoCopiaPiano CopiaPianoConti(const SceltaCopiaPiano& scelta, Domande& domande);

}  // namespace plimo
