/*
 * Registers a default SQLite VFS that forwards file operations to the system's one and remembers
 * the system error of a failed write. Opening a file places the system's file object behind the
 * layer's own and picks a method table matching its version. Each method then swaps the layer's
 * file for the inner one and passes the call on. The remembered error is one value shared by all
 * files, so it does not tell which connection failed.
 */
#include "archive/vfs_scritture.h"

#include <atomic>
#include <cerrno>
#include <sqlite3.h>

namespace plimo {

namespace {

// A file of the layer: the system layer's own file object follows it in the same allocation.
struct File {
    // Must stay the first member: SQLite passes this address around and the methods cast it back
    // to File.
    sqlite3_file base;
    sqlite3_file* vero;
};

// Also marks the setup as done; the layer's open goes through it.
sqlite3_vfs* sistema = nullptr;
sqlite3_vfs strato;
std::atomic<int> erroreScrittura{0};

sqlite3_file* vero(sqlite3_file* f) { return reinterpret_cast<File*>(f)->vero; }

int chiudi(sqlite3_file* f) { return vero(f)->pMethods->xClose(vero(f)); }
int leggi(sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return vero(f)->pMethods->xRead(vero(f), b, n, o); }
int scrivi(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
    const int rc = vero(f)->pMethods->xWrite(vero(f), b, n, o);
    if (rc != SQLITE_OK) {
        // Asked straight after the failed write, before another operation on the file can replace
        // the error. The mask below reduces an extended result code to its primary one.
        int e = 0;
        vero(f)->pMethods->xFileControl(vero(f), SQLITE_FCNTL_LAST_ERRNO, &e);
        if ((rc & 0xff) == SQLITE_FULL && e == 0) e = ENOSPC;  // SQLite keeps no error of its own then
        // A later successful write does not clear this; it stays until it is taken or another
        // failure replaces it.
        if (e) erroreScrittura = e;
    }
    return rc;
}
int tronca(sqlite3_file* f, sqlite3_int64 n) { return vero(f)->pMethods->xTruncate(vero(f), n); }
int sincronizza(sqlite3_file* f, int flags) { return vero(f)->pMethods->xSync(vero(f), flags); }
int dimensione(sqlite3_file* f, sqlite3_int64* n) { return vero(f)->pMethods->xFileSize(vero(f), n); }
int blocca(sqlite3_file* f, int l) { return vero(f)->pMethods->xLock(vero(f), l); }
int sblocca(sqlite3_file* f, int l) { return vero(f)->pMethods->xUnlock(vero(f), l); }
int riservato(sqlite3_file* f, int* r) { return vero(f)->pMethods->xCheckReservedLock(vero(f), r); }
int controllo(sqlite3_file* f, int op, void* a) { return vero(f)->pMethods->xFileControl(vero(f), op, a); }
int settore(sqlite3_file* f) { return vero(f)->pMethods->xSectorSize(vero(f)); }
int caratteristiche(sqlite3_file* f) { return vero(f)->pMethods->xDeviceCharacteristics(vero(f)); }
int shmMap(sqlite3_file* f, int i, int n, int b, void volatile** p) {
    return vero(f)->pMethods->xShmMap(vero(f), i, n, b, p);
}
int shmLock(sqlite3_file* f, int o, int n, int fl) { return vero(f)->pMethods->xShmLock(vero(f), o, n, fl); }
void shmBarrier(sqlite3_file* f) { vero(f)->pMethods->xShmBarrier(vero(f)); }
int shmUnmap(sqlite3_file* f, int d) { return vero(f)->pMethods->xShmUnmap(vero(f), d); }
int fetch(sqlite3_file* f, sqlite3_int64 o, int n, void** p) { return vero(f)->pMethods->xFetch(vero(f), o, n, p); }
int unfetch(sqlite3_file* f, sqlite3_int64 o, void* p) { return vero(f)->pMethods->xUnfetch(vero(f), o, p); }

// One table per version of the system layer's methods, so that SQLite asks the layer only what the file has.
sqlite3_io_methods metodi[3];

int apri(sqlite3_vfs*, sqlite3_filename nome, sqlite3_file* f, int flags, int* flagsUscita) {
    File* p = reinterpret_cast<File*>(f);
    p->vero = reinterpret_cast<sqlite3_file*>(p + 1);
    // SQLite calls xClose after a failed open if the methods are set, so they stay null unless the
    // system's file has its own.
    p->base.pMethods = nullptr;
    const int rc = sistema->xOpen(sistema, nome, p->vero, flags, flagsUscita);
    if (p->vero->pMethods) {
        const int versione = p->vero->pMethods->iVersion;
        // A version 2 file gets metodi[1], with the shared memory methods but null fetch and
        // unfetch.
        p->base.pMethods = &metodi[versione >= 3 ? 2 : versione >= 2 ? 1 : 0];
    }
    return rc;
}

}  // namespace

// Without a default VFS nothing is registered, and a later call tries again.
void UsaVfsScritture() {
    if (sistema) return;
    sistema = sqlite3_vfs_find(nullptr);
    if (!sistema) return;
    for (int v = 1; v <= 3; ++v) {
        sqlite3_io_methods& m = metodi[v - 1];
        m = sqlite3_io_methods{v,       chiudi,     leggi,     scrivi,          tronca,
                               sincronizza, dimensione, blocca, sblocca,      riservato,
                               controllo,   settore,    caratteristiche,
                               v >= 2 ? shmMap : nullptr, v >= 2 ? shmLock : nullptr, v >= 2 ? shmBarrier : nullptr,
                               v >= 2 ? shmUnmap : nullptr, v >= 3 ? fetch : nullptr, v >= 3 ? unfetch : nullptr};
    }
    strato = *sistema;
    // SQLite allocates this many bytes per file: with a File of 16 and a system object of 120,
    // 136.
    strato.szOsFile = static_cast<int>(sizeof(File)) + sistema->szOsFile;
    strato.zName = "plimo";
    strato.pNext = nullptr;
    strato.xOpen = apri;
    // Registered last, once the tables and fields are filled; the 1 makes it the default.
    sqlite3_vfs_register(&strato, 1);
}

// Reads and clears in one step, so a failure stored by another thread in between is not lost.
int PrendiErroreScrittura() { return erroreScrittura.exchange(0); }

}  // namespace plimo
