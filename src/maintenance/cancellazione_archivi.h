// The deletion of one working year of a company other than the current one: the year's scope file removed
// and, when no year of the company is left, the company's `ax`, `ce` and `ba` removed and its code freed in
// the registry. The year file is moved aside under a plan (see piano_spostamenti.h): a program stopped in the
// middle has the deletion finished or undone at its next start, never a company left without years.
#pragma once

#include "archive/errore_archivio.h"

#include <QString>

namespace plimo {

class Domande;

enum class EsitoCancellazione {
    Cancellata,      // the year is gone (and with the last year the code is free)
    AziendaMancante, // "Non è stata selezionata l'azienda" (or a company the registry does not hold)
    AnnoMancante,    // "Non è stato selezionato l'anno" (or a year the company does not have)
    Rifiutata,       // the current company, a wrong password, files in use on another workstation
    NonConfermata,   // a question answered other than Yes
    Errore           // a failure; what was not yet removed stays
};

// What the deletion came to, and the failure the window reports (once, after the deletion ended).
struct RisultatoCancellazione {
    RisultatoCancellazione(EsitoCancellazione e = EsitoCancellazione::Cancellata, ErroreArchivio f = {}) : esito(e), errore(std::move(f)) {}
    EsitoCancellazione esito;
    ErroreArchivio errore;
};

// The OK of the deletion window for company `codice` and year `anno`: the checks, the target's password and
// the two questions (through `domande`), then the deletion; a company with no year has none to delete. The
// year's lock file goes with it. The current company's registry record is in force afterwards.
RisultatoCancellazione CancellaArchiviAnno(const QString& codice, const QString& anno, Domande& domande);

}  // namespace plimo
