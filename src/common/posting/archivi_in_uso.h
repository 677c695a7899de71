// The archives a procedure uses, opened with their open procedures when they are not open yet and closed
// again, in reverse order, when the procedure ends. An archive that was already open is left open.
//
// An archive of a scope file that is not yet attached cannot be opened inside a transaction, so a save opens
// everything it will use before it begins its transaction.
#pragma once

#include "archive/archivio.h"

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

// A record lock held until the end of the scope (released at once outside a transaction, at its end inside).
// A lock held elsewhere is asked for again for a few seconds (attesaBloccoMs); then it is refused with
// status 4 and no question: the procedure gives up, rolls back, and its window asks whether to try again.
class BloccoRecord {
public:
    BloccoRecord() = default;
    BloccoRecord(const BloccoRecord&) = delete;
    BloccoRecord& operator=(const BloccoRecord&) = delete;
    ~BloccoRecord() { rilascia(); }

    // 0 when the lock is held; otherwise the status, left in statoArchivio (4: in use elsewhere, its name
    // then in DatoInUso()).
    int prendi(Handle handle, const QString& nome);
    void rilascia();

private:
    Handle handle_ = 0;
    QString nome_;
    bool preso_ = false;
};

// The record name of the last lock refused because another workstation held it.
QString DatoInUso();

}  // namespace plimo
