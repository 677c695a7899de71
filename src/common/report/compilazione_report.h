// What every report's compilation shares: how it ended, how it tells its progress (and learns that the user
// asked to stop), and the one read transaction in which it reads the books.
#pragma once

#include "archive/record_manager.h"

#include <QtGlobal>
#include <functional>

namespace plimo {

// How a report's compilation ended.
struct EsitoReport {
    enum class Tipo { Pronto, Vuoto, Annullato, Errore };
    Tipo tipo = Tipo::Pronto;
    // Errore: the failed archive call, for the archive-error report (status, archive number, position).
    int stato = 0;
    int archivio = 0;
    int posizione = 0;

    static EsitoReport pronto() { return {}; }
    static EsitoReport vuoto() { return {Tipo::Vuoto}; }
    static EsitoReport annullato() { return {Tipo::Annullato}; }
    static EsitoReport errore(int stato, int archivio, int posizione) {
        return {Tipo::Errore, stato, archivio, posizione};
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
class LetturaReport {
public:
    LetturaReport() = default;
    LetturaReport(const LetturaReport&) = delete;
    LetturaReport& operator=(const LetturaReport&) = delete;
    // Ends the transaction at once (nothing was written: nothing is lost).
    ~LetturaReport() { transazione_.rollback(); }
    // 0 when the transaction is open.
    int stato() const { return transazione_.stato(); }

private:
    // The one place to switch: a write transaction stands in for the record manager's read transaction
    // (TransazioneLettura) until it is on this branch.
    Transazione transazione_;
};

}  // namespace plimo
