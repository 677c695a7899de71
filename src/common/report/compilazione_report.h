// What every report's compilation shares: how it ended, how it tells its progress (and learns that the user
// asked to stop), and the one read transaction in which it reads the books.
#pragma once

#include "archive/errore_archivio.h"
#include "archive/record_manager.h"

#include <QtGlobal>
#include <functional>

namespace plimo {

// How a report's compilation ended.
struct EsitoReport {
    enum class Tipo { Pronto, Vuoto, Annullato, Errore };
    Tipo tipo = Tipo::Pronto;
    ErroreArchivio errore;  // Errore: the failed archive call, reported by the window once the reading ended

    static EsitoReport pronto() { return {}; }
    static EsitoReport vuoto() { return {Tipo::Vuoto, {}}; }
    static EsitoReport annullato() { return {Tipo::Annullato, {}}; }
    static EsitoReport fallito(ErroreArchivio e) { return {Tipo::Errore, std::move(e)}; }
    // For the compilations that still carry a status, an archive number and a position of their own.
    static EsitoReport fallito(int stato, int archivio, int posizione) {
        return {Tipo::Errore, {stato, operazione::Lettura, archivio, posizione, {}, {}}};
    }
};

// Called by a compilation as it goes: work done and the whole (0 when not known). False: the user asked to
// stop, and the compilation ends as Annullato. An empty function never stops anything.
using ProgressoReport = std::function<bool(qint64 fatti, qint64 totale)>;

inline bool Prosegui(const ProgressoReport& progresso, qint64 fatti, qint64 totale = 0) {
    return !progresso || progresso(fatti, totale);
}

// The read transaction of one report: while it lives, every read sees one state of the books. It ends (and
// lets other workstations commit) when it goes out of scope, so it must end before anything waits for a
// person.
using LetturaReport = TransazioneLettura;

}  // namespace plimo
