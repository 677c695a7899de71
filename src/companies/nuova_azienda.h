// The new company `APRIAZ`, apart from its window: the checks of what the user typed, the company limit, the
// free-code rule, and the creation of every archive of the company and of its first year with their initial
// content. The registry record and all the archives are written in one transaction, the archives in a working
// folder under their own names, then put in place by the moves of a plan that a stopped program finishes at its
// next start: a failure leaves neither a registered name nor a half-made company, and the data folder never
// holds a half-made year. The company that was current stays current.
#pragma once

#include "archive/errore_archivio.h"

#include <QString>
#include <functional>

namespace plimo {

inline constexpr int MassimoAziende = 100;

struct DatiNuovaAzienda {
    QString ragioneSociale;
    QString indirizzo;
    QString citta;
    QString partitaIva;
    QString anno;  // the working year of the first archives, exactly four digits
};

enum class EsitoNuovaAzienda {
    Creata,
    AnnoMancante,        // empty year: beep
    AnnoNonValido,       // not four digits or outside the years: beep
    NomeMancante,        // "La ragione sociale non è stata inserita"
    TroppeAziende,       // "Non si possono aprire più di 100 aziende"
    NomeEsistente,       // "Archivi già creati"
    NessunCodiceLibero,  // the registry has no free code left
    ErroreArchivi        // a call of the creation failed; nothing was written
};

// What the new company came to, and the failed archive call for the window to report once it has ended.
struct RisultatoNuovaAzienda {
    EsitoNuovaAzienda esito = EsitoNuovaAzienda::Creata;
    plimo::ErroreArchivio errore;
};

// What a creation came to. `errore` holds the status it stopped on (0: made). A failed archive call is left for
// the caller to report once the creation has ended (daRiportare); a file step that failed has told the user
// itself, and a step the caller gave up on (RinunciaCreazione) is told by the caller as it sees fit.
struct EsitoCreazione {
    plimo::ErroreArchivio errore;
    bool riportare = false;
    plimo::ErroreArchivio daRiportare() const { return riportare ? errore : plimo::ErroreArchivio{}; }
    friend bool operator==(const EsitoCreazione& e, int stato) { return e.errore.stato == stato; }
};

// The codes whose company name is not empty, into `aziende`; the failed read of the registry.
ErroreArchivio ContaAziende(int& aziende);
// The free-code rule, into `libero`: the first never-used free code in code order, else the first free code
// of a deleted company; empty when no code is free. The failed read of the registry.
ErroreArchivio ScegliCodiceLibero(QString& libero);

// The OK of APRIAZ: checks, code, registry record and archives. `codice` receives the code given.
RisultatoNuovaAzienda NuovaAzienda(const DatiNuovaAzienda& dati, QString* codice = nullptr);

// What a step given to the creation answers to roll everything back without a report: the caller gave up
// (it says why itself).
inline ErroreArchivio RinunciaCreazione() { return {-1, 0, 0, 0, {}, {}}; }

// Creates every archive of company `codice` and year `anno` in the data folder `cartella`, with the initial
// content, in one transaction; `nellaTransazione` runs first inside it: a failure rolls everything back and is
// left to the caller (see EsitoCreazione). Scope files in place under the same names (left by a
// deleted company, or half made) are replaced whole; one this program has open, or another workstation has in
// use, is not, and nothing is made.
EsitoCreazione CreaArchiviAzienda(const QString& cartella, const QString& codice, const QString& anno,
                       const std::function<ErroreArchivio()>& nellaTransazione = {});

// Creates the archives of a further year `anno` of the existing company `codice`, in one transaction: only the
// year's archives, with `ct` "1" and `si` "1" empty, and the chart, the counters and the most-used accounts
// empty; the company's own archives are left alone. `nellaTransazione` runs first inside the transaction as
// for CreaArchiviAzienda; `riempi` runs once the archives exist and fills them, given the folder they are made
// in (the folder of their NomeArchivio; a failure rolls everything back).
EsitoCreazione CreaArchiviAnno(const QString& cartella, const QString& codice, const QString& anno,
                    const std::function<ErroreArchivio()>& nellaTransazione,
                    const std::function<ErroreArchivio(const QString&)>& riempi);

// The installation's demo company "AB": its archives for `anno` made by the same creation when missing, and
// the file `www` naming it when there is none, so that a first start preselects it. The failure it stopped on.
ErroreArchivio InstallaAziendaDiProva(const QString& cartella, const QString& anno);

}  // namespace plimo
