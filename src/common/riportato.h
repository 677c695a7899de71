// The window's side of an error value: what a procedure returned, reported once after it ended. Windows reach
// the reports of archive/rapporto_errori.h (ControllaStato, SegnalaFileArchivi) and "in use" (InUso,
// DatoInUso, archive/blocchi.h) through this header.
#pragma once

#include "archive/blocchi.h"
#include "archive/rapporto_errori.h"

namespace plimo {

// Reports `errore` (nothing for success); true when it held a failure.
//     if (Riportato(SalvaQualcosa(...))) return;
[[nodiscard]] inline bool Riportato(const ErroreArchivio& errore) {
    ControllaStato(errore);
    return static_cast<bool>(errore);
}

}  // namespace plimo
