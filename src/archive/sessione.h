// The program-wide state: data folder, company, year, today's date, the status of the last archive call, the
// event-log line, the parameters in force with the print settings, and every archive with its handle and its
// read and write buffers (for the chart: pc.h, pc.r, pc.r2). One object, reset between tests.
#pragma once

#include "archive/archivio.h"
#include "archive/records/impostazioni_stampa.h"
#include "archive/records/tutti_i_record.h"

#include <QString>
#include <array>

namespace plimo {

// The user and the lire-euro rate the start-up sets.
inline const QString NomeUtenteAvvio = QStringLiteral("amministratore");
inline constexpr double CambioLireEuro = 1936.27;

struct Sessione {
    QString cartellaDati;    // data folder, ending with the separator
    QString annoContabile;   // working year "yyyy"; empty before the first company choice
    QString codiceAzienda;   // company code; empty before the first company choice
    QString dataOdierna;     // today's date "dd/mm/yyyy", taken at start-up
    QString versioneWindows; // the running system's name, taken at start-up
    QString nomeUtente = NomeUtenteAvvio;   // the user the program works for
    double cambioLireEuro = CambioLireEuro; // lire per euro, for amounts of the years before the euro
    QString inizioAnno;        // "01/01/" + working year, set by the company choice
    QString mascheraDataAnno;  // "__/__/" + working year: what a date field shows before typing
    int statoArchivio = 0;   // status of the last archive call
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

    // Installation archives.
    Archivio<RecDATAZ> dataz;   // company registry (always open)
    Archivio<RecCIVA> civa;     // VAT codes (always open)
    Archivio<RecPARAM> param;   // parameters: param.r is the record in force
    Archivio<RecPARNOT> parnot;
    Archivio<RecNN> nn;
    Archivio<RecGG> gg;
    Archivio<RecCPAG> cpag;
    Archivio<RecDX> dx;
    // Company archives.
    Archivio<RecAX> ax;
    Archivio<RecIS> is;
    Archivio<RecIF> if_;
    Archivio<RecNX> nx;
    Archivio<RecCX> cx;
    Archivio<RecBA> ba;
    // Company-and-year archives.
    Archivio<RecPC> pc;         // chart of accounts (open while a company is chosen)
    Archivio<RecCT> ct;         // year-end control record (open while a company is chosen)
    Archivio<RecPR> pr;         // named counters (open while a company is chosen)
    Archivio<RecMC> mc;         // journal
    Archivio<RecMC> mc2;        // second handle on the journal (archive upgrade)
    RecMC rMC3{};               // previous year's journal lines read by the transfer of open items
    Archivio<RecTT> tt;
    Archivio<RecIA> ia;
    Archivio<RecIV> iv;
    Archivio<RecIC> ic;
    Archivio<RecSI> si;
    Archivio<RecSD> sd;
    Archivio<RecST> st;
    Archivio<RecSF> sf;
    Archivio<RecFF> ff;
    Archivio<RecRA> ra;
    Archivio<RecBP> bp;
};

Sessione& sessione();
// Closes every archive and gives a clean session (end of the program, tests).
void azzeraSessione();

}  // namespace plimo
