// The index rebuild of the archives of the current company and working year, of the company's own archives
// and of the installation's: each scope file checked whole once, each archive's indexes rebuilt from its
// records, then the chart rebuilt and its predefined entries written again.
#pragma once

#include "archive/errore_archivio.h"

#include <QString>
#include <functional>
#include <vector>

namespace plimo {

struct EsitoRicostruzioneIndici {
    bool eseguita = false;       // false: refused (another workstation has the files in use), nothing done
    std::vector<QString> righe;  // one line per archive, in the order of the rebuild
    int errori = 0;
    ErroreArchivio errore;       // the first failure making the missing archives or rewriting the chart
};

// The line of one archive: "OK archivio " + name, or "ERRORE " + status + "  su archivio " + name, the status
// preceded by a blank when positive and by a minus sign when negative.
QString RigaRicostruzione(int stato, const QString& nomeArchivio);

// The whole rebuild: refused while another workstation uses the installation or the current company; makes
// `ba`, `ra`, `bp`, `nx` and `gg` when missing; the list lines; the chart; the final message ("La
// ricostruzione degli indici è stata effettuata" or the error message); the log line "Effettuata
// ricostruzione indici " with "(errori)" when there were errors in the list. A failure making the missing
// archives or writing the chart comes back in `errore`, for the window to report after. `avanzamento` receives
// the percent done, `nuovaRiga` each list line as soon as its archive is done (the list is whole before the
// final message shows).
EsitoRicostruzioneIndici RicostruisciIndici(const std::function<void(int percento)>& avanzamento = {},
                                            const std::function<void(const QString& riga)>& nuovaRiga = {});

}  // namespace plimo
