// A walk of one key of an archive over the records that share a value, visiting those a test accepts: the
// removal of a registration's register rows and the search of its due dates and items both walk so.
#pragma once

#include "archive/archivio.h"
#include "archive/errore_archivio.h"
#include "archive/record_manager.h"

#include <QString>

namespace plimo {

// Whether two key texts are the same key of `lunghezza` characters (case and trailing blanks aside).
inline bool StessaChiave(const QString& a, const QString& b, int lunghezza) {
    return NormalizzaChiave(a, lunghezza) == NormalizzaChiave(b, lunghezza);
}

// Walks key `chiave` of `archivio` from `valore` while `stessa` holds and visits the records `accetta` takes:
// `visita(archivio, record)` answers a failure that stops the walk, or nothing (it may delete the record).
template <class R, class Stessa, class Accetta, class Visita>
ErroreArchivio ScorriDove(Archivio<R>& archivio, int chiave, const QString& valore, Stessa stessa, Accetta accetta,
                          Visita&& visita) {
    ErroreArchivio fallita;
    const ErroreArchivio letta = archivio.scorriDa(chiave, valore, [&](const R& voce) {
        if (!stessa(voce)) return false;
        if (accetta(voce)) fallita = visita(archivio, voce);
        return !fallita;
    });
    return fallita ? fallita : letta;
}

// Deletes the records such a walk accepts.
template <class R, class Stessa, class Accetta>
ErroreArchivio EliminaDove(Archivio<R>& archivio, int chiave, const QString& valore, Stessa stessa, Accetta accetta) {
    return ScorriDove(archivio, chiave, valore, stessa, accetta,
                      [](Archivio<R>& a, const R&) { return a.elimina(a.nome); });
}

}  // namespace plimo
