// The duplication of the current company: a new company under a free code of the registry with a copy of
// the current company's working year and of its own archives. The current company stays open and current.
#pragma once

#include "archive/errore_archivio.h"

#include <QString>

namespace plimo {

class Domande;

// The longest company name the registry keeps.
inline constexpr int LunghezzaRagioneSociale = 40;

// "COPIA " + the current company's name, cut to the registry's 40 characters.
QString DescrizioneDuplicato();

enum class EsitoDuplicazione {
    Fatta,
    DescrizioneMancante,  // "Non è stata inserita la descrizione"
    NonConfermata,        // the question not answered Yes
    TroppeAziende,        // "Non si possono aprire più di 100 aziende"
    NomeEsistente,        // "Archivi già creati con la stessa descrizione"
    Rifiutata,            // no free code, or files in use on another workstation
    Errore                // a failure; nothing is left of the new company
};

// What the duplication came to, and the failure the window reports (once, after the duplication ended). A
// duplication made and a failed read of the current company afterwards give Fatta with the failure.
struct RisultatoDuplicazione {
    RisultatoDuplicazione(EsitoDuplicazione e = EsitoDuplicazione::Fatta, ErroreArchivio f = {}) : esito(e), errore(std::move(f)) {}
    EsitoDuplicazione esito;
    ErroreArchivio errore;
};

// The OK of the duplication window, once confirmed through `domande`. `codice` receives the new company's code.
// When the current company has a password the duplicate gets one of its own, asked (twice, through `domande`)
// before anything is held; it never takes the current company's. The two scope files are copied through
// SQLite's backup into a working folder, the moves that put them in place are written down as a plan, the
// registry record is written (name, the new password, code used and company active) in one transaction, then
// the copies are put in place; on a failure before the commit nothing is left of the new company, after it the
// copies go in place now or at the next start.
RisultatoDuplicazione DuplicaAzienda(const QString& descrizione, Domande& domande, QString* codice = nullptr);

}  // namespace plimo
