// The status of every archive call made by the posting engine, the due-date generation and the entry
// memories passes through here, so that a save can stop at its first failure and roll back, and so that a
// test can make any one of those calls fail and check that nothing of the save is left behind.
#pragma once

#include <QString>

namespace plimo {

// The status of the call just made (`stato`), or in a test the simulated failure; left in statoArchivio.
int Esito(int stato);
// Esito of the last call (statoArchivio); when it is not 0, the archive-error report.
int Riporta(int operazione, int archivio, int posizione);
// IncrementaContatore through Esito: the new value, or -1 when the counter could not be raised (reported).
qint32 ContatoreSuccessivo(const QString& nome, int posizione);

// The status of a transaction's begin or commit (never simulated), reported as a failed write when it is
// not 0.
int EsitoTransazione(int stato, int archivio, int posizione);

// For tests: the n-th archive call counted from now fails with a disk error (0: none fails), and the number
// of calls counted since.
void SimulaGuasto(int n);
int ChiamateArchivio();

}  // namespace plimo
