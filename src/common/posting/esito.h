// The status of every archive call made by the posting engine, the due-date generation and the entry
// memories passes through here, so that a save can stop at its first failure and roll back.
#pragma once

#include <QString>

namespace plimo {

// The status of the call just made (`stato`), left in statoArchivio.
int Esito(int stato);
// Esito of the last call (statoArchivio); when it is not 0, the archive-error report.
int Riporta(int operazione, int archivio, int posizione);
// IncrementaContatore through Esito: the new value, or -1 when the counter could not be raised (reported).
qint32 ContatoreSuccessivo(const QString& nome, int posizione);

// The status of a transaction's begin or commit, reported as a failed write when it is not 0.
int EsitoTransazione(int stato, int archivio, int posizione);

// A refusal of the engine: beeps and shows `testo` in an error box; the status of a refused save.
int Rifiuta(const QString& testo);

}  // namespace plimo
