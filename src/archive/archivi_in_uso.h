// The archives a procedure uses, opened with their open procedures when they are not open yet and closed
// again, in reverse order, when the procedure ends. An archive that was already open is left open.
//
// An archive of a scope file that is not yet attached cannot be opened inside a transaction, so a save opens
// everything it will use before it begins its transaction.
#pragma once

#include "archive/apertura_archivi.h"
#include "archive/archivio.h"
#include "archive/blocchi.h"

#include <vector>

namespace plimo {

class ArchiviInUso {
public:
    ArchiviInUso() = default;
    ArchiviInUso(const ArchiviInUso&) = delete;
    ArchiviInUso& operator=(const ArchiviInUso&) = delete;
    ~ArchiviInUso() {
        for (auto it = chiusure_.rbegin(); it != chiusure_.rend(); ++it) (*it)();
    }

    // Opens the archive with `apertura` unless it is open already: success, or the opening's failure, reported by
    // no one here (the procedure returns it and its window reports it).
    template <class R>
    ErroreArchivio apri(Archivio<R>& archivio, AperturaArchivio apertura, void (*chiudi)(), Dove dove = Dove::current()) {
        if (archivio.aperto()) return {};
        if (auto e = apertura(dove)) {
            if (archivio.aperto()) chiudi();
            return e;
        }
        chiusure_.push_back(chiudi);
        return {};
    }

private:
    std::vector<void (*)()> chiusure_;
};

}  // namespace plimo
