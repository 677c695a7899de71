// The archives a procedure uses, opened with their open procedures when they are not open yet and closed
// again, in reverse order, when the procedure ends. An archive that was already open is left open.
//
// An archive of a scope file that is not yet attached cannot be opened inside a transaction, so a save opens
// everything it will use before it begins its transaction.
#pragma once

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
        const int s = statoArchivio();
        for (auto it = chiusure_.rbegin(); it != chiusure_.rend(); ++it) (*it)();
        statoArchivio() = s;
    }

    // 0 when the archive is open (the open procedure reports its own failure).
    template <class R>
    int usa(Archivio<R>& archivio, void (*apri)(), void (*chiudi)()) {
        if (archivio.aperto()) return stato::Ok;
        apri();
        if (!archivio.aperto()) return statoArchivio() != stato::Ok ? statoArchivio() : stato::HandleNonValido;
        chiusure_.push_back(chiudi);
        return stato::Ok;
    }

private:
    std::vector<void (*)()> chiusure_;
};

}  // namespace plimo
