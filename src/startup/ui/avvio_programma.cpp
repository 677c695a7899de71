/*
 * Runs the start-up in a fixed order and answers whether the program may go on. The parameters are
 * read and applied before the main window is shown, so it first appears with them in force.
 */
#include "startup/ui/avvio_programma.h"

#include "base/messaggio.h"
#include "base/servizi.h"
#include "common/parametri_finestre.h"
#include "common/riportato.h"
#include "companies/finestra_principale.h"
#include "startup/avvio.h"
#include "startup/parametri.h"

namespace plimo {

bool Avvio(const QString& cartellaProgramma) {
    FinestraPrincipale& finestra = finestraPrincipale();
    ImpostaAvvio(cartellaProgramma);
    RiprendiOperazioniInterrotte();
    servizi().puntatoreAttesa(true);
    const AperturaInstallazione installazione = ApriArchiviInstallazione();
    // Riportato stands first so that it runs for every outcome; a failure that leaves the registry
    // open does not stop the start-up.
    if (Riportato(installazione.errore) && !installazione.registro) {
        // The normal pointer comes back before the message, which waits for the user.
        servizi().puntatoreAttesa(false);
        Messaggio(TestoArchiviNonAccessibili, tipo_messaggio::Errore, QString());
        return false;
    }
    (void)Riportato(LeggiParametriAvvio());
    finestra.applicaParametri(ParametriFinestreInUso());
    CreaCartelle();
    servizi().puntatoreAttesa(false);

    finestra.mostra();
    ControllaCarattereStampa(finestra.caratteriStampante());
    ChiediAggiornamento();
    finestra.mostraSceltaAzienda();
    if (AgendaAllAvvio()) {
        servizi().puntatoreAttesa(true);
        finestra.apriAgenda();
        servizi().puntatoreAttesa(false);
    }
    return true;
}

}  // namespace plimo
