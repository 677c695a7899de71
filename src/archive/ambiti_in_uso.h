// The scope files a running program has in use: the installation file from start-up, the chosen company's and
// its year's while a company is chosen. Each is marked with a shared lock (SegnaAmbitoInUso), so that what
// replaces or deletes scope files can tell that another workstation is working on them.
#pragma once

#include <QStringList>

namespace plimo {

// The installation file of a data folder, and a company's two scope files (its own and its year's).
QString FileInstallazione(const QString& cartella);
QStringList FileDiAzienda(const QString& cartella, const QString& codice, const QString& anno);

// The scope files of this session: the installation file and, once a company is chosen, its two files.
QStringList AmbitiDellaSessione();
// Marks every scope file of the session in use (again: after a restore, after a company choice).
void SegnaSessioneInUso();
// Lets the current company's marks go (before another company is chosen).
void LasciaAziendaInUso();

}  // namespace plimo
