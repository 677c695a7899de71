// Named counters of a company's year (archive `pr`) and the numbering of records.
#pragma once

#include "archive/blocchi.h"
#include "archive/errore_archivio.h"
#include "archive/record_manager.h"

#include <QString>

namespace plimo {

// Raises the counter `nome` of `pr` by one and writes it (insert or replace): the new value in `valore` (also
// left in the read buffer of `pr`), or the failure of its read or write (`valore` then -1). A counter not yet
// in `pr` starts from 0; one that cannot be read is not raised from a stale value.
// It takes no lock: the caller holds the one the counter asks for.
ErroreArchivio IncrementaContatore(const QString& nome, qint32& valore, Dove dove = Dove::current());

// Copies the value of the read buffer of `pr` into its write buffer (the text is left alone).
void CopiaContatore();

// After an insert of the write buffer of `mc`, `tt`, `ia`, `iv` or `ic` met a used record name: raise the
// archive's counter ("mc", "dati", "ia", "iv", "ic") and insert the same write buffer under the next number,
// until the name is free. The failure of a counter's read or write or of the last insert; the number used is
// in the read buffer of `pr`.
ErroreArchivio NuovoNumeroMC(Dove dove = Dove::current());
ErroreArchivio NuovoNumeroTT(Dove dove = Dove::current());
ErroreArchivio NuovoNumeroIA(Dove dove = Dove::current());
ErroreArchivio NuovoNumeroIV(Dove dove = Dove::current());
ErroreArchivio NuovoNumeroIC(Dove dove = Dove::current());

// Record names made from a counter: journal lines, deferred-VAT items and due dates have eight digits; the
// rows of `tt`, `ia`, `iv` and `ic` the number as decimal text after one blank.
QString NomeOttoCifre(qint32 valore);
QString NomeConSpazio(qint32 valore);

// A new account number: the counter "conto" raised under its lock, as "00000" digits in `numero`; otherwise
// the failure (`numero` then empty; status 4: the counter stayed in use elsewhere, and the window asks `ChiediRiprova`).
ErroreArchivio NuovoNumeroConto(QString& numero, Dove dove = Dove::current());

}  // namespace plimo
