// What replaces scope files needs every archive of the session closed first (the connection included, so that
// nothing keeps reading a replaced file) and the archives that stay open while a company is chosen opened
// again afterwards, whatever happened in between.
#pragma once

#include "archive/errore_archivio.h"

namespace plimo {

// Closes every archive of the session and the connection. This program's in-use marks go with it.
void ChiudiArchiviSessione();

// Opens the registry and the VAT codes, and the current company's year archives `ct`, `pc`, `pr` (each one,
// whatever failed before); reads the current company's registry record again and marks the session's files in
// use. The first failure, for the caller to report.
[[nodiscard]] ErroreArchivio RiapriArchiviSessione();

// Reads the current company's registry record again (after windows that looked other companies up); the read
// that failed.
ErroreArchivio RileggiAziendaCorrente();

}  // namespace plimo
