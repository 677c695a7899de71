// The archive upgrades run at every company choice: they bring a company year written by an older release to
// the current form. The version of a company year's archives is the text of the counter "versione" of `pr`
// (none: the oldest form; a new company year has none). Two steps depend on it, the others run every time and
// do nothing when there is nothing to do.
//
// Each step that writes runs in one transaction: it is done whole or not at all. A failed step leaves its
// archives as they were and stops the upgrades; the caller reports its error once, and writes the version only
// after every step succeeded, so that a failed step runs again at the next choice. Archives that are only created when missing are created outside a
// transaction (creating one is itself atomic).
#pragma once

#include "archive/errore_archivio.h"
#include "base/avanzamento_aggiornamento.h"

#include <QString>

namespace plimo {

// The version the upgrades bring the archives to.
inline const QString VersioneArchivi = QStringLiteral("8.0.15");

// The two numbers a version text is read by: the major number from its first character, the tail number from
// its last two characters, each the number the characters begin with ("7.0.5": 7 and 0.5; "8.0.14": 8 and 14).
struct NumeriVersione {
    double maggiore = 0;
    double coda = 0;
};
NumeriVersione AnalizzaVersione(const QString& versione);

// The upgrades of the current company year, in order; `pr` and `pc` of that year must be open. The error of the
// first step that failed (the steps after it do not run), nothing reported.
ErroreArchivio AggiornaArchivi(AvanzamentoAggiornamento* avanzamento = nullptr);

// The steps; each returns the error of its failed call, reported by no one here.
// Rebuilds the journal `mc` with the current layout, through the work archive `tempMC` of the data folder. A
// failure of the rebuild itself is a refusal titled "Errore (aggiorna mc)" saying the journal is as it was.
ErroreArchivio AggiornaMC(AvanzamentoAggiornamento* avanzamento = nullptr);
// Adds the empty rows "25" to "35" to the VAT codes when row "25" is missing.
ErroreArchivio AggiornaCIVA();
// Gives every deferred-VAT purchase item without a registration date its document date.
ErroreArchivio AggiornaIF();
// Brings the stored "Costo" of every asset's plan row to the cent, as the amount type keeps it. The quotas,
// "Totale" included, and the rates stay as they were computed. Runs at every choice and rewrites only the
// assets it changes.
ErroreArchivio AggiornaBA();
// Gives the VAT registers `ia`, `iv` and `ic` written by an older release the field of the link to the
// registration that wrote each row (their rows keep every field and come without a link). Runs at every choice
// and rebuilds only a register whose stored layout is not the current one, each in one transaction.
ErroreArchivio AggiornaRegistriIva();

// The version of the current company year's archives into `versione` (empty when it has none), or the error of
// the read.
ErroreArchivio LeggiVersioneArchivi(QString& versione);
// Writes VersioneArchivi as the version of the current company year (when it fails, the upgrades run again at
// the next choice, doing nothing where nothing is left to do).
ErroreArchivio ScriviVersioneArchivi();

}  // namespace plimo
