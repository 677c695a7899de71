// A record written under the next number of a counter of `pr`.
#pragma once

#include "archive/blocchi.h"
#include "archive/contatori.h"
#include "archive/sessione.h"

namespace plimo {

// Inserts the write buffer of `archivio` under the next number of the counter `nomeContatore`, raised under
// its lock; a number already used (a counter behind the archive, which spans the years) makes it take the
// next one. Then flushes the archive.
template <class R>
ErroreArchivio InserisciConNumeroNuovo(Archivio<R>& archivio, const char* nomeContatore) {
    auto& pr = sessione().pr;
    const QString contatore = QLatin1String(nomeContatore);
    BloccoRecord blocco;
    if (auto e = ErroreDi<RecPR>(blocco.prendi(pr.h, contatore), operazione::Lettura)) return e;
    for (;;) {
        qint32 n = -1;
        if (auto e = IncrementaContatore(contatore, n)) return e;
        ErroreArchivio e = archivio.put(NomeOttoCifre(n), PutSoloInserimento);
        if (e.stato == stato::NomeEsistente) continue;
        if (e) return e;
        return archivio.flush();
    }
}

}  // namespace plimo
