// The archive-error report and the event log of a company's year.
#pragma once

#include "archive/errore_archivio.h"

#include <QString>

namespace plimo {

// The archive-error report of a failure (nothing for success): beeps, shows the status's own message (11,
// 12, 13, 14, 18; a full disk names the file the failing call was writing, see PrendiFileUltimoErrore), shows
// the four-line archive-error message (not for status 4, nor for 20 inside a write: "in use", which the window
// asks about) and logs the event; a refusal a write runs again for is not reported. A refusal shows its text
// instead, in an error box. Called once, by the window, after the rollback.
void ControllaStato(const ErroreArchivio& errore);

// What is wrong with a scope file, naming it: missing (13), damaged or not an archive (22), or unreadable
// (any other status, given in the text).
QString DescriviFileArchivi(const QString& file, int stato);
// Shows `testo` (which names the file) as an error and logs it.
void SegnalaFileArchivi(const QString& testo);

// Appends the event messaggioLog to the log of the current company and year
// (data folder + year + company + "--.isx"). Any failure is ignored.
void ScriviLog();

// The names the report shows (empty outside the tables).
QString NomeOperazione(int operazione);
QString NomeArchivioRapporto(int archivio);
// The log file of the current company and year.
QString FileLog();

}  // namespace plimo
