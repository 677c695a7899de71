// The locks of a write, and the one order every procedure that writes takes them in.
//
// Lock order:
//  1. The record locks a write knows before it begins are named to ScriviInOrdine, which takes them in one
//     order - the protocol counters of `pr` ("prot" or "co" + register), then "mc", then the other counters of
//     `pr`, then the records of the other archives (accounts, due dates ...) - each awaited while holding only
//     those before it.
//  2. Then the write's transaction, which takes each scope file's write lock at the file's first access.
//     Only the first one is waited for, and only while the transaction holds no file at all, not even for
//     reading: a workstation committing holds its files and waits for every reader of the ones it writes.
//  3. A record lock asked for after that - or while a write already holds its named locks, or while any
//     transaction holds a file - is never awaited: refused, it ends the attempt at once; the procedure rolls
//     back and lets everything go, and ScriviInOrdine waits, holding nothing, until that record is free and
//     runs the whole write again. A file refused at once (a further file of the transaction, the commit)
//     ends the attempt the same way.
//  4. A lock or a file still refused after attesaBloccoMs comes back as "in use" (InUso, the name in
//     DatoInUso); nothing is asked while anything is held: the window asks ChiediRiprova and runs the write
//     again.
// A read transaction takes the files' shared locks when it begins, in the order in which a commit takes their
// exclusive locks (the installation file first, then the others as attached: GestoreArchivi::inizia).
// So a workstation never waits for a lock while it holds a file or a lock out of this order, and two
// workstations never wait on each other. A workstation that lets a lock or a file go while another one
// waits for it gives way for a moment, so that a workstation saving without a pause never keeps the others out.
#pragma once

#include "archive/errore_archivio.h"
#include "archive/record_manager.h"

#include <QString>
#include <concepts>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

namespace plimo {

// How long a lock held elsewhere is waited for before it is "in use" (milliseconds).
int& attesaBloccoMs();

// Locks a record for this workstation. Outside a write (and outside a transaction that holds a file's write
// lock) a lock held elsewhere is waited for, up to attesaBloccoMs; inside one it is refused at once (rule 3
// above). Asks nothing. 0 when the lock is held; otherwise the refusal (4: in use, its name in DatoInUso).
int BloccaChiave(Handle handle, const QString& nomeRecord);

// A record lock held until the end of the scope (let go at once outside a transaction, at its end inside). A
// lock this handle already held is left to whoever took it.
class BloccoRecord {
public:
    BloccoRecord() = default;
    BloccoRecord(const BloccoRecord&) = delete;
    BloccoRecord& operator=(const BloccoRecord&) = delete;
    ~BloccoRecord() { rilascia(); }

    // BloccaChiave, counted as an archive call (SimulaGuastoArchivio); a lock the handle holds already is
    // neither asked for nor counted.
    int prendi(Handle handle, const QString& nome);
    void rilascia();

private:
    Handle handle_ = 0;
    std::pair<QString, qint64> chiave_;  // the record's lock file and place
    bool preso_ = false;
};

// The table of an open handle locked for this workstation alone, for a write that locks most of its records:
// while it is held, the records of the table are locked in this process only, without a lock each, and every
// other workstation finds them locked (and waits for them as for any record). Never awaited: 0 when held; 4
// when another workstation holds a record of the table (or the table), or another handle of this process
// holds the table. SbloccaTabella lets it go - at the end of the open transaction, if any.
int BloccaTabella(Handle handle);
void SbloccaTabella(Handle handle);

// A table lock held until the end of the scope (let go at once outside a transaction, at its end inside).
class BloccoTabella {
public:
    BloccoTabella() = default;
    BloccoTabella(const BloccoTabella&) = delete;
    BloccoTabella& operator=(const BloccoTabella&) = delete;
    ~BloccoTabella() { rilascia(); }

    // BloccaTabella; not counted as an archive call: a write that cannot have it locks record by record.
    int prendi(Handle handle);
    void rilascia();

private:
    Handle handle_ = 0;
};

// A record lock a write names before it begins.
struct BloccoPrevisto {
    Handle handle = 0;
    QString nome;
};

// Runs a write in the lock order: takes `blocchi` (rule 1), runs `tentativo` - which begins and ends its own
// transaction and answers 0 or the status it stopped on - and lets the locks go. When the attempt stopped on a
// lock refused at once (rule 3), waits holding nothing and runs it again, while the waits come to less than
// attesaBloccoMs in all and the write has lasted less than three times that.
// Inside another write it runs once: the outer one runs again. 0, the attempt's status, or 4 when a lock
// stayed in use (DatoInUso).
int ScriviInOrdine(std::vector<BloccoPrevisto> blocchi, const std::function<int()>& tentativo);
// The same for an attempt that answers an error value: the attempt's own failure comes back unchanged; a named
// lock that could not be taken comes back as "in use" (4, DatoInUso) or as a failed read of the archive of
// record type R, and nothing is reported here.
template <class R, class Tentativo>
    requires std::same_as<std::invoke_result_t<Tentativo&>, ErroreArchivio>
ErroreArchivio ScriviInOrdine(std::vector<BloccoPrevisto> blocchi, Tentativo&& tentativo, Dove dove = Dove::current()) {
    ErroreArchivio errore;
    const int s = ScriviInOrdine(std::move(blocchi), [&]() -> int { return (errore = tentativo()).stato; });
    if (s == errore.stato) return errore;
    return ErroreDi<R>(s, operazione::Lettura, dove);
}

// Whether a status is "in use": a record lock (4) or a scope file (20) another workstation kept.
inline bool InUso(int stato) { return stato == 4 || stato == 20; }

// The name of the last record or scope file found in use elsewhere.
QString DatoInUso();

// True inside a write whose attempt stopped on a lock refused at once: the write runs again by itself, so
// the refusal is neither shown nor logged.
bool RipetizioneInArrivo();
// True while a write (ScriviInOrdine) runs.
bool ScritturaInCorso();

}  // namespace plimo
