// The program-wide state: data folder, company, year, today's date, the event-log line, the parameters in force with the print settings, and every archive with its handle and its
// read and write buffers (for the chart: pc.h, pc.r, pc.r2). One object, reset between tests.
#pragma once

#include "archive/archivio.h"
#include "archive/records/calcolo_impostazioni_stampa.h"
#include "archive/records/tutti_i_record.h"
#include "base/dati_sessione.h"

#include <array>

namespace plimo {

// The session: its plain facts (base/dati_sessione.h) and every archive.
struct Sessione : DatiSessione {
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
