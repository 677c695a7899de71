// The plain facts of the working session that windows and logic read: data folder, company, year, today's
// date, the user, the print settings in force and the hand-over fields between windows. They live in the one
// session object (archive/sessione.h adds the archives to them); this header lets a window read them without
// the archives.
#pragma once

#include "base/impostazioni_stampa.h"

#include <QString>

namespace plimo {

// The user and the lire-euro rate the start-up sets.
inline const QString NomeUtenteAvvio = QStringLiteral("amministratore");
inline constexpr double CambioLireEuro = 1936.27;

struct DatiSessione {
    QString cartellaDati;    // data folder, ending with the separator
    QString annoContabile;   // working year "yyyy"; empty before the first company choice
    QString codiceAzienda;   // company code; empty before the first company choice
    QString dataOdierna;     // today's date "dd/mm/yyyy", taken at start-up
    QString versioneWindows; // the running system's name, taken at start-up
    QString nomeUtente = NomeUtenteAvvio;   // the user the program works for
    double cambioLireEuro = CambioLireEuro; // lire per euro, for amounts of the years before the euro
    QString inizioAnno;        // "01/01/" + working year, set by the company choice
    QString mascheraDataAnno;  // "__/__/" + working year: what a date field shows before typing
    QString messaggioLog;    // the event that ScriviLog writes

    // Print settings derived from the parameters at start-up and after every save of them.
    ImpostazioniStampa stampa;

    // Shared by the main window's menu and the windows it opens.
    QString cartellaProgramma;   // folder of the program's executable (rr, help, workstation settings);
                                 // empty: the running executable's own folder
    QString nomeDaVisualizzare;  // party whose card opens filled; emptied by the menu and by the card's load
    qint16 apriNotaIntegrativa = 0;  // 1: the word processor opens "NotaIntegrativa.zqw" when it loads
    QString appoggio2;           // account code (record name in `pc`) a list hands to the ledger card it opens
    // The document whose image the capture or the viewer shows next (set by the windows that open them).
    double numeroDocumentoImmagine = 0;  // protocol (purchase side) or invoice number (sales side)
    qint16 registroImmagine = 0;         // its VAT register
    qint16 tipoDocumentoImmagine = 0;    // 1 purchase side, 2 sales side
    qint16 precompilaImmagine = 0;       // 1: the next capture or viewer window fills its fields from the above
    QString numeroRegistrazione;     // registration a revision window opens on, set by the journal revision
    // The protocol counter of the purchase register in use ("prot1" to "prot9") and its value when the
    // protocol field proposed the next number.
    QString chiaveContatore;
    qint32 ultimoProtocollo = 0;
};

// The facts of the one session object (the same object as `sessione()`; after `azzeraSessione()` the fresh
// one). A reference does not outlive a reset of the session.
DatiSessione& datiSessione();

// How base reaches the session object: the archive layer registers it (nullptr: a session of base's own, for a
// program without archives).
void ImpostaDatiSessione(DatiSessione& (*dati)());

}  // namespace plimo
