// What every year-end procedure shares: the years next to the working one and their archives, the probe that
// tells whether such a year exists and the control record "1" of `ct` with its markers.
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

// Opens `ct` of year `anno` and closes it again: success when the year exists; the failed opening otherwise
// (stato::FileMancante when it does not exist).
ErroreArchivio ProvaAnno(const QString& anno);

// The previous year's probe of the update of balances and of the transfer of open items: success when it
// exists; refused "Archivi anno precedente non presenti" when it does not; the failed opening of a year that is
// there but cannot be opened (never taken for a missing one).
ErroreArchivio AnnoPrecedentePresente(const QString& precedente);

// Record "1" of the working year's `ct` into `ct`; the failed read.
ErroreArchivio LeggiControllo(RecCT& ct);
// Rewrites record "1" of the working year's `ct` and flushes it; the failure.
ErroreArchivio ScriviControllo(const RecCT& ct);

inline bool Fatto(const QString& marcatore) { return marcatore == QLatin1String("n"); }

}  // namespace plimo
