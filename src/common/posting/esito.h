// What a save has to say once it has ended and holds nothing: its failure or refusal, the notice of a
// registered save, "Fattura già registrata". And the older way of carrying a status through the global one,
// kept for the code that still reports where the failure happens.
#pragma once

#include <QString>

namespace plimo {

struct EsitoRegistrazione;

// Reports what a save that came back gave: its failure (the archive-error report, or the refusal's text), the
// invoice already registered, or the notice of a registered save. Nothing for a save to ask about (a protocol
// taken meanwhile, a record in use): the window asks. Called with nothing held.
void RiportaRegistrazione(const EsitoRegistrazione& esito);

// Older carriers of a status (through statoArchivio); new code returns an ErroreArchivio instead.
// The status of the call just made (`stato`), left in statoArchivio.
int Esito(int stato);
// Esito of the last call (statoArchivio); when it is not 0, the archive-error report.
int Riporta(int operazione, int archivio, int posizione);
// IncrementaContatore, its failure reported: the new value, or -1 when the counter could not be raised.
qint32 ContatoreSuccessivo(const QString& nome, int posizione);
// The status of a transaction's begin or commit, reported as a failed write when it is not 0.
int EsitoTransazione(int stato, int archivio, int posizione);
// A refusal: beeps and shows `testo` in an error box; the status of a refused save.
int Rifiuta(const QString& testo);

}  // namespace plimo
