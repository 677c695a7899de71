// The archives an installation brings into a data folder and the program never creates: the VAT codes
// `civa`, the parameters `param`, the notes settings `parnot`, the payment conditions `cpag`, the notes `nn`,
// the template of the balance-sheet schemas `wwcx`, and the company registry `dataz` so that the program can
// start. Archives already there are left alone.
#pragma once

#include "archive/errore_archivio.h"

#include <QString>

namespace plimo {

// Nothing when every supplied archive exists in `cartella` afterwards; otherwise the failed call.
ErroreArchivio InstallaCartellaDati(const QString& cartella);

// Creates the company registry anew: one record per company code, "AB" "Azienda di prova" and "AC"
// "Azienda AAAAAAAAA" in use, every other code free.
ErroreArchivio CreaRegistroAziende(const QString& cartella);

}  // namespace plimo
