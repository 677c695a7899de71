// The pages of the office tools written apart from their window (a notes page, an agenda day of tens of
// megabytes), on the writes' thread (archive/scritture_in_sottofondo.h): prepared on the program's thread, where
// their archive is open, and written there with the page's text.
#pragma once

#include "archive/errore_archivio.h"
#include "archive/scritture_in_sottofondo.h"

#include <QString>

#include <functional>

namespace plimo {

struct ScritturaDiPagina {
    QString chiave;                                             // the record it writes (ScriviInSottofondo)
    std::function<ErroreArchivio(const QString& rtf)> scrivi;  // on the writes' thread: the page's RTF text written
};

}  // namespace plimo
