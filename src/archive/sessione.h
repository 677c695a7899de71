// The program-wide state: data folder, company, year, today's date, the status of the last archive call, the
// event-log line, and every archive with its handle and buffers. One object, reset between tests.
#pragma once

#include "archive/archivio.h"
#include "archive/records/rec_pr.h"

#include <QString>

namespace plimo {

struct Sessione {
    QString cartellaDati;    // data folder, ending with the separator
    QString annoContabile;   // working year "yyyy"; empty before the first company choice
    QString codiceAzienda;   // company code; empty before the first company choice
    QString dataOdierna;     // today's date "dd/mm/yyyy", taken at start-up
    int statoArchivio = 0;   // status of the last archive call
    QString messaggioLog;    // the event that ScriviLog writes

    Archivio<RecPR> pr;      // named counters
};

Sessione& sessione();
// Closes every archive and gives a clean session (end of the program, tests).
void azzeraSessione();

}  // namespace plimo
