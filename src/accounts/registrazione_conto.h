// Registration of a new entry of the chart (window RPC): mastro, conto or sottoconto, numbered from the
// counter "conto" of `pr`.
#pragma once

#include "common/conti/piano_conti.h"
#include "common/importo.h"

#include <QString>

namespace plimo {

struct NuovaVoce {
    Livello livello = Livello::Sottoconto;
    QString descrizione;     // as typed
    Importo saldoIniziale;
    NaturaConto natura = NaturaConto::Patrimoniale;  // mastro only
    QString padre;           // description of the chosen mastro (conto) or conto (sottoconto); empty: none
};

// Checks and registers the entry; `numero`: the new entry's five-digit number, empty when nothing was
// registered. Answers a refusal (its text) or a failure, for the window to report. A sottoconto under a
// reserved conto is refused after the number was taken, which stays used.
ErroreArchivio RegistraVoce(const NuovaVoce& voce, QString& numero);

// The refusal of an entry whose next number was already in the chart: the number stays used.
bool NumeroGiaNelPiano(const ErroreArchivio& errore);

}  // namespace plimo
