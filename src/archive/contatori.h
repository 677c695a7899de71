// Named counters of a company's year (archive `pr`) and the numbering of records.
#pragma once

#include "archive/errore_archivio.h"
#include "archive/record_manager.h"

#include <QString>

namespace plimo {

// Locks a record for this workstation: asks the record manager again and again for a few seconds, then asks
// the user whether to try again (inside a transaction it asks nothing: it says the record is in use once the
// transaction has ended). 0 when the lock is held; otherwise the refusal (the caller gives up and
// rolls back). The status is left in statoArchivio.
int BloccaChiave(Handle handle, const QString& nomeRecord);

// How long BloccaChiave keeps asking before it turns to the user (milliseconds).
int& attesaBloccoMs();

// Raises the counter `nome` of `pr` by one and writes it (insert or replace), reporting failures at
// `posizione`. Returns the new value, also left in the read buffer of `pr`; -1 when the counter could not be
// read or written (the failure stays in statoArchivio). A counter not yet in `pr` starts from 0.
// It takes no lock: the caller holds the one the counter asks for.
qint32 IncrementaContatore(const QString& nome, int posizione);

// Copies the value of the read buffer of `pr` into its write buffer (the text is left alone).
void CopiaContatore();

// After an insert of the write buffer of `mc`, `tt`, `ia`, `iv` or `ic` met a used record name: raise the
// archive's counter ("mc", "dati", "ia", "iv", "ic") and insert the same write buffer under the next number,
// until the name is free. The status of the last insert is left in statoArchivio (not reported); the number
// used is in the read buffer of `pr`.
void NuovoNumeroMC();
void NuovoNumeroTT();
void NuovoNumeroIA();
void NuovoNumeroIV();
void NuovoNumeroIC();

// Record names made from a counter: journal lines, deferred-VAT items and due dates have eight digits; the
// rows of `tt`, `ia`, `iv` and `ic` the number as decimal text after one blank.
QString NomeOttoCifre(qint32 valore);
QString NomeConSpazio(qint32 valore);

// A new account number: the counter "conto" raised under its lock, as "00000" digits in `numero`; otherwise
// the failure (`numero` then empty; status 4: the lock is held elsewhere, already told to the user).
ErroreArchivio NuovoNumeroConto(QString& numero, Dove dove = Dove::current());

}  // namespace plimo
