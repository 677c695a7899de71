// The archive-error report and the event log of a company's year.
#pragma once

#include <QString>

namespace plimo {

// Operation codes of the report (what kind of archive call failed).
namespace operazione {
inline constexpr int Creazione = 1;
inline constexpr int Apertura = 2;
inline constexpr int Chiusura = 3;
inline constexpr int Registrazione = 4;
inline constexpr int Lettura = 5;
inline constexpr int Cancellazione = 6;
inline constexpr int CancellazioneArchivi = 7;
}  // namespace operazione

// After an archive call: when statoArchivio is not 0, beeps, shows the status's own message (11, 12, 13, 14,
// 18; a full disk names the file the failing call was writing, see PrendiFileUltimoErrore), shows the four-line archive-error message (not for status 4) and logs the event. Never changes
// statoArchivio; the caller tests it.
void ControllaStato(int operazione, int archivio, int posizione);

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
