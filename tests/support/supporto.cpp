/*
 * Installs a data folder for a test, points the session at it and selects company and year; a
 * nonzero status aborts the whole program.
 */
#include "azienda_di_prova.h"
#include "cartella_prova.h"
#include "servizi_prova.h"

#include "archive/apertura_archivi.h"
#include "archive/installazione.h"

#include <cstdlib>

namespace plimo::prova {

CartellaProva::CartellaProva() {
    azzeraSessione();
    if (InstallaCartellaDati(percorso()) != 0) std::abort();
    ChiudiGestoreArchivi();
    sessione().cartellaDati = percorso();
    // A fixed day keeps the session's date independent of the clock.
    sessione().dataOdierna = QStringLiteral("14/12/2026");
}

void CartellaProva::scegliAzienda(const QString& codice, const QString& anno) {
    if (ScegliAziendaDiProva(codice, anno) != 0) std::abort();
}

}  // namespace plimo::prova
