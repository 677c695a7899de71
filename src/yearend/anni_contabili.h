// What every year-end procedure shares: the years next to the working one and their archives, the probe that
// tells whether such a year exists, the control record "1" of `ct` with its markers, and the refusals they show.
#pragma once

#include "archive/errore_archivio.h"
#include "archive/nome_archivio.h"
#include "archive/records/rec_ct.h"

#include <QString>

namespace plimo {

// The working year taken as a number, plus or minus one, as four characters.
QString AnnoSuccessivo(const QString& anno);
QString AnnoPrecedente(const QString& anno);

// An archive of the current company in year `anno` (the name rule of the year's archives).
NomeArchivio ArchivioDellAnno(const QString& anno, const QString& tag);

// Opens `ct` of year `anno` and closes it again: 0 when the year exists, stato::FileMancante when it does not,
// otherwise the status of the failed open (not reported here).
int ProvaAnno(const QString& anno);

// The previous year's probe of the update of balances and of the transfer of open items: true when it exists;
// otherwise "Archivi anno precedente non presenti" is shown.
bool AnnoPrecedentePresente(const QString& precedente);

// Record "1" of the working year's `ct` into `ct`; the failed read.
ErroreArchivio LeggiControllo(RecCT& ct);
// Rewrites record "1" of the working year's `ct` and flushes it; the failure.
ErroreArchivio ScriviControllo(const RecCT& ct);

inline bool Fatto(const QString& marcatore) { return marcatore == QLatin1String("n"); }

// Beep and `testo` in a warning box titled "Errore".
void RifiutaOperazione(const QString& testo);

}  // namespace plimo
