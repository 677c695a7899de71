// The record manager: the one door through which the program reads and writes its archives.
//
// Every archive is a table of a scope file (see nome_archivio.h) with one column per field, plus the record
// name and one normalised key column per key. Records are addressed by their record name (key 0) and by their
// indexed fields (key n = the n-th field of the layout). Gets walk a key's ascending order; equal keys come
// back in insertion order. Text keys are cut to their key length, compare without regard to case and ignore
// trailing blanks (leading blanks count); numeric keys compare as numbers.
//
// One SQLite connection serves the whole program: the installation file is `main`, every other scope file is
// attached while an archive of it is open. Outside a transaction every put commits at once; inside one
// (see Transazione) nothing reaches the files until the commit.
#pragma once

#include "archive/layout.h"
#include "archive/nome_archivio.h"
#include "archive/valori.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

struct sqlite3_stmt;

namespace plimo {

namespace interno {
struct ArchivioAperto;
}

using Handle = int;

// Get operations.
inline constexpr int GetTrova = 1;       // find the first record with the key value
inline constexpr int GetSuccessivo = 2;  // next in the key's order
inline constexpr int GetPrecedente = 4;  // previous in the key's order

// Put modes.
inline constexpr int PutInserisciOSostituisci = 0;
inline constexpr int PutSoloInserimento = 1;  // 2 when the name exists
inline constexpr int PutRiscrivi = 2;         // 1 when the name does not exist

// Creates an empty archive (replacing one of the same name). `colonne` names the columns (one per stored
// column); when empty they are called c1, c2 ... The flags are accepted and ignored.
[[nodiscard]] int VmxCreate(const NomeArchivio& nome, int lunghezzaChiave, int flags, const QString& layout,
              const QStringList& colonne = {});
// 0 with a handle; 13 when the archive does not exist.
[[nodiscard]] int VmxOpen(const NomeArchivio& nome, Handle& handle);
// Releases the handle and every record lock it holds. Not [[nodiscard]]: the handle is gone whatever the
// answer (the only failure is a handle that was not valid).
int VmxClose(Handle handle);
// Removes the archive.
[[nodiscard]] int VmxKill(const NomeArchivio& nome);
// Find, next or previous on key `chiave`. For a find, `valoreChiave` is the value sought (for key 0 the
// record name). On success `valoreChiave` holds the record's key value, `nomeRecord` its name and `record`
// its values. After a failed find, next gives the first record above the value and previous the last below.
[[nodiscard]] int VmxGet(Handle handle, int chiave, int operazione, QString& valoreChiave, QString& nomeRecord, Valori& record);
// The next get with operation 2 on this key returns the first record in the key's order.
// The columns of the record a get found, read straight into the fields of a record (record.h): no value
// is copied that the record does not keep, and a text goes into the field's own buffer when it can.
class ColonneLette {
public:
    ColonneLette(sqlite3_stmt* st, const std::vector<TipoCampo>& tipi) : st_(st), tipi_(tipi) {}
    int numero() const { return static_cast<int>(tipi_.size()); }
    TipoCampo tipo(int i) const { return tipi_[static_cast<size_t>(i)]; }
    void testo(int i, QString& t) const;
    double reale(int i) const;
    qint32 intero(int i) const;

private:
    sqlite3_stmt* st_;
    const std::vector<TipoCampo>& tipi_;
};
// Fills the record at `record` from the columns of a row.
using RiempiRecord = void (*)(void* record, const ColonneLette& colonne);

// VmxGet with the record's values read into `record` by `riempi` (untouched unless the get succeeds) and
// `nomeRecord` reusing its buffer; no key value is given back.
[[nodiscard]] int VmxLeggi(Handle handle, int chiave, int operazione, const QString& valoreCercato, QString& nomeRecord,
                           RiempiRecord riempi, void* record);
// VmxLeggi's find (operation 1 on key `chiave`) that reads only the columns `campi` (stored names, at least one):
// every other field of the record comes empty (a null text, 0). 7 when one of `campi` is not stored.
[[nodiscard]] int VmxTrovaCampi(Handle handle, int chiave, const QString& valoreCercato, const QStringList& campi,
                                QString& nomeRecord, RiempiRecord riempi, void* record);
// One condition of a filtered walk on a stored text column: equal to one of `valori` (exactly, as QString's
// ==), or with `intervallo` between `da` and `a`, both included. A range compares texts by code point, which is
// QString's order wherever a bound is plain ASCII (as the dates "yyyymmdd" are).
struct FiltroColonna {
    QString colonna;
    QStringList valori;
    bool intervallo = false;
    QString da, a;

    static FiltroColonna uguale(const QString& colonna, const QStringList& valori) { return {colonna, valori, false, {}, {}}; }
    static FiltroColonna tra(const QString& colonna, const QString& da, const QString& a) { return {colonna, {}, true, da, a}; }
};
// Walks the records of key `chiave`'s order that meet one of `filtri` at least, each read into `record` and
// `nomeRecord` as VmxLeggi does and handed to `visita`, which answers false to stop. With `campi` (stored
// column names) only those columns are read: every other field of the record comes empty (a null text, 0). One statement served by
// the indexes of the storage where the archive has them (see IndiciFiltro in record_manager.cpp); the visit
// must not write to this archive. Each record read counts as one archive call, and so does the end. 0 at the
// end or when the visit stopped; otherwise the status of the failed read (7 for a filtered column that is not
// a stored text, or a column that is not stored). Leaves the key's position on the last record read.
[[nodiscard]] int VmxScorriFiltrato(Handle handle, int chiave, const std::vector<FiltroColonna>& filtri,
                                    const QStringList& campi, QString& nomeRecord, RiempiRecord riempi, void* record, bool (*visita)(void*),
                                    void* contesto);
[[nodiscard]] int VmxBOF(Handle handle, int chiave);
[[nodiscard]] int VmxPut(Handle handle, const QString& nomeRecord, const Valori& record, int modo);
// Rewrites only the columns `campi` (stored names) of the record `nomeRecord` with `valori`, one per column in
// that order; the other columns stay as stored. 1 when there is no such record; 7 when a column is not
// stored, is a key's field, or its value does not fit it.
[[nodiscard]] int VmxRiscriviCampi(Handle handle, const QString& nomeRecord, const QStringList& campi, const Valori& valori);
[[nodiscard]] int VmxDelete(Handle handle, const QString& nomeRecord);
// A put made apart from the program's connection, on a connection of its own opened and closed by the put, so
// that a record of tens of megabytes (a page of the office tools) reaches the disk on another thread while the
// window goes on. It is prepared from an archive open on the program's connection, on that connection's thread,
// and run later on any thread, one run at a time: one statement on one scope file, on disk whole or not at all,
// waiting for other workstations' writes as the program's own writes wait for them.
class PutAParte {
public:
    // The put of the record `nomeRecord` with mode `modo` (VmxPut's) to the archive open as `handle`: 0, or what
    // VmxPut answers for a handle or a mode not valid.
    int prepara(Handle handle, const QString& nomeRecord, int modo);
    // Writes `record` (VmxPut's answers; that of a handle not valid when not prepared).
    int esegui(const Valori& record) const;

private:
    std::shared_ptr<const interno::ArchivioAperto> archivio_;
    QString nome_;
    int modo_ = 0;
    int attesaMs_ = 0;
};

// Record locks: operating-system byte-range locks on a lock file beside the scope file; a lock dies with its
// process. 0 granted; 4 held by another process or by another handle of this one.
[[nodiscard]] int VmxLock(Handle handle, const QString& nomeRecord);
// Not [[nodiscard]]: an unlock that fails leaves nothing to undo (the lock dies with its handle).
int VmxUnlock(Handle handle, const QString& nomeRecord);
// Whether `handle` holds the lock on the record (one let go inside the open transaction does not count).
bool BloccoTenuto(Handle handle, const QString& nomeRecord);
// A scope file in use: every running program holds a shared lock on a reserved place of the scope file's lock
// file (the installation file from start-up, a company's and its year's while the company is chosen), and
// what replaces or deletes scope files takes that place exclusively first. 0 done; 4 refused, another
// program holds the place; 14 the lock file cannot be opened. The exclusive place is taken once the writes made
// apart are done (AttendiScritture). The exclusive place goes back to shared with
// SegnaAmbitoInUso, or is let go with LasciaAmbito.
inline constexpr qint64 PosizioneAmbitoInUso = qint64(1) << 62;
int SegnaAmbitoInUso(const QString& fileAmbito);
[[nodiscard]] int PrendiAmbitoEsclusivo(const QString& fileAmbito);
void LasciaAmbito(const QString& fileAmbito);
// The lock file of a scope file that has been removed: removed in turn, while the caller still holds the file's
// place exclusively, and let go by this program.
void RimuoviBloccoAmbito(const QString& fileAmbito);

// Outside a transaction every write is already on disk; inside one the writes reach the others at the commit.
[[nodiscard]] int VmxFlush(Handle handle);

// True when an archive of the scope file `fileAmbito` is open in this program.
bool FileAmbitoAperto(const QString& fileAmbito);
// Lets go of the scope files no archive is open on (outside a transaction; inside one they stay until it ends),
// so that a file about to be moved or removed is no longer held by the program, nor written by a write made apart
// (AttendiScritture).
void StaccaFileNonUsati();

// Archive operations on whole archives.
bool ArchivioEsiste(const NomeArchivio& nome);
// Copies `origine` over `destinazione` (layout and records), replacing it.
[[nodiscard]] int ArchivioCopia(const NomeArchivio& origine, const NomeArchivio& destinazione);
// Rebuilds the indexes of an archive from its records (SQL REINDEX of its table). 0 done; 13 when the archive
// does not exist; another status when the rebuild failed.
[[nodiscard]] int ArchivioReindicizza(const NomeArchivio& nome);
// The layout string and key length an archive was created with.
[[nodiscard]] bool ArchivioDescrizione(const NomeArchivio& nome, QString& layout, int& lunghezzaChiave);

// For tests: the n-th archive call counted from now fails with a disk error (14) and changes nothing (0: none
// fails); and the number of archive calls counted since. Every call through an Archivio counts, and so do
// the begin and the commit of a write transaction (a failed commit rolls back); a call chosen to fail is not
// made.
void SimulaGuastoArchivio(int n);
int ChiamateArchivioContate();
// Counts one archive call: 14 when it is the one chosen to fail (the call is then not made), otherwise 0.
int ContaChiamataArchivio();

// Closes every handle and the connection (used at the end of the program and between tests), once the writes
// made apart are done (AttendiScritture).
void ChiudiGestoreArchivi();

// The normalised form of a text key: cut to `lunghezza` characters (0: no cut), trailing blanks removed,
// upper case.
QString NormalizzaChiave(const QString& testo, int lunghezza);

// A write transaction: all of it or none of it, atomic across the scope files it writes. The outermost one
// begins DEFERRED and takes the write lock of a company or year file at the first call that reaches it, of the
// installation file at its first write (the first lock waits for other workstations within the busy timeout;
// a further one refused gives 20 at once, and the caller rolls back); only the files written take part in
// the commit. Inner ones are savepoints. It rolls back unless committed.
class Transazione {
public:
    Transazione();
    ~Transazione();
    Transazione(const Transazione&) = delete;
    Transazione& operator=(const Transazione&) = delete;

    // 0 when the work is on disk (or, for an inner one, joined to the outer one).
    [[nodiscard]] int commit();
    void rollback();
    // The status of the begin: 0 when the transaction is open.
    int stato() const { return stato_; }

    static bool inCorso();

private:
    int livello_ = 0;
    int stato_ = 0;
    bool chiusa_ = false;
};

// A read transaction: every read until it ends sees one state of the books, and a walk inside it streams
// one statement instead of a search per record (back to a search after a write). The archives it reads are
// opened before it begins. It holds every attached file's read lock, which keeps other workstations from
// committing: end it before anything waits for a person (a preview, a question). Inside an open transaction
// it joins that one and does nothing.
class TransazioneLettura {
public:
    TransazioneLettura();
    ~TransazioneLettura();
    TransazioneLettura(const TransazioneLettura&) = delete;
    TransazioneLettura& operator=(const TransazioneLettura&) = delete;

    // The status of the begin: 0 when the transaction is open or joined.
    int stato() const { return stato_; }
    // Ends it (also at destruction): 0, or the status of the end.
    int chiudi();

private:
    int stato_ = 0;
    bool aperta_ = false;
};

// A text cut to `caratteri` characters (code points; 0: no cut), never inside one.
QString TagliaACaratteri(const QString& testo, int caratteri);

// The scope file the last failing archive call failed on (open, get, put, delete, lock, check, commit), to name
// it in a report; empty when none failed since it was last taken. Taking it forgets it, so that a later failure
// that names no file never shows an older one: a procedure that reports it takes it once before its own calls.
QString PrendiFileUltimoErrore();

// A quick check of one scope file's integrity: 0 when it is whole, 22 when damaged or not an archive, 13 when
// it is missing or cannot be opened. Runs on a connection of its own, outside any transaction. `completa`
// runs the full check (every index against its table) instead of the quick one.
int ControllaIntegrita(const QString& fileAmbito, bool completa = false);

}  // namespace plimo
