/*
 * Gives the start-up tests a password prompt answered from a list and a data folder already
 * installed.
 */
#include "avvio_prova.h"

#include "companies/nuova_azienda.h"
#include "companies/password.h"

#include <cstdlib>

namespace plimo::prova {

// One ControlloPassword judges the whole list, so it sees the attempts as one series; Termina, or
// a list that runs out, returns false.
bool DialoghiProva::chiediPassword(const QString& memorizzata) {
    EXPECT_FALSE(Trattenuti()) << "PASS chiesta con gli archivi trattenuti";
    mostrati << QStringLiteral("PASS");
    ControlloPassword controllo(memorizzata);
    for (const QString& p : password) {
        const auto esito = controllo.prova(p);
        if (esito == ControlloPassword::Esito::Accettata) return true;
        if (esito == ControlloPassword::Esito::Termina) break;
    }
    return false;
}

// A failed installation aborts the process; messages gathered so far are dropped, so tests start
// from none.
AziendaDiProva::AziendaDiProva(const QString& annoProva) : anno(annoProva) {
    if (InstallaAziendaDiProva(cartella.percorso(), anno)) std::abort();
    if (!ApriArchiviInstallazione().registro) std::abort();
    servizi.messaggi.clear();
}

}  // namespace plimo::prova
