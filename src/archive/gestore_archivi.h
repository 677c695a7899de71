// Inside the record manager: the one SQLite connection, the attached scope files, the open handles with their
// positions, the statement cache and the record locks. Only the record manager's own files include this.
#pragma once

#include "archive/layout.h"
#include "archive/nome_archivio.h"
#include "archive/valori.h"

#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <map>
#include <set>
#include <tuple>
#include <QtGlobal>
#include <vector>
#include <sqlite3.h>

namespace plimo::interno {

// Where a walk stands on one key: after the record with key value `testo`/`numero` and sequence `seq`.
struct Posizione {
    bool impostata = false;  // false: before the first record
    QString testo;
    double numero = 0;
    qint64 seq = 0;
};

struct ArchivioAperto {
    QString file;      // scope file
    QString schema;    // schema name in the connection
    QString tabella;   // tag
    Layout layout;
    int lunghezzaChiave = 0;
    QStringList colonne;
    std::map<int, Posizione> posizioni;  // per key number
    std::vector<TipoCampo> tipi;         // column types, in record order
    std::vector<int> chiaviIndicizzate;  // field numbers of the indexed fields
    // Prepared statements of this archive, by kind (see record_manager.cpp). They live in the connection's
    // cache, which keeps them while any handle uses the scope file.
    std::map<int, sqlite3_stmt*> statement;
    // The finds and rewrites of a few columns (VmxTrovaCampi, VmxRiscriviCampi), from the same cache, by kind
    // and key number (as `statement`) and the columns' list, with the columns' positions in the record.
    struct Parziale {
        sqlite3_stmt* st = nullptr;
        std::vector<int> colonne;
    };
    std::map<std::pair<int, QString>, Parziale> parziali;
    // The walks streamed inside a transaction, by key: statements of this handle alone (see VmxGet).
    struct Flusso {
        sqlite3_stmt* tutti = nullptr;     // the whole key from its first record
        sqlite3_stmt* uguali = nullptr;    // the rest of the records with the position's key value
        sqlite3_stmt* maggiori = nullptr;  // the records above the position's key value
        sqlite3_stmt* corrente = nullptr;  // the one being stepped; null when no stream is open
    };
    std::map<int, Flusso> flussi;
    // The filtered walks' statements of this handle, by their text (see VmxScorriFiltrato).
    std::map<QString, sqlite3_stmt*> filtrati;
};

class GestoreArchivi {
public:
    static GestoreArchivi& istanza();

    // Makes the scope file of `nome` reachable and gives its schema name. `crea` allows creating the file.
    int schemaDi(const NomeArchivio& nome, bool crea, QString& schema);
    // Detaches scope files that no handle uses (outside transactions only).
    void staccaInutilizzati();
    void chiudiTutto();
    // Begins the outermost transaction (a write one or a read one) and ends it; inner ones are savepoints.
    int inizia(bool scrittura);
    int termina(bool conferma);
    // The schema names of the attached scope files (main included).
    std::vector<QString> schemi() const;
    // The same in the connection's order (main first, then as attached): the order in which a commit takes
    // the files' exclusive locks, and so the order in which a read transaction takes their shared locks.
    std::vector<QString> schemiInOrdine() const;
    // Whether the open transaction holds a lock on a scope file, even a shared one.
    bool tieneFile() const;

    sqlite3* db() const { return db_; }
    sqlite3_stmt* prepara(const QString& schema, const QString& sql, int& stato);
    // The statement of kind `codice` (see record_manager.cpp) that a handle of the same table in `a`'s schema
    // prepared for the same columns and keys, reset: an archive opened again (each save opens the journal)
    // finds its statements without writing their text again. Null when there is none.
    sqlite3_stmt* statementDellArchivio(const ArchivioAperto& a, int codice);
    void ricordaStatement(const ArchivioAperto& a, int codice, sqlite3_stmt* st);
    int esegui(const QString& sql);  // a statement without results
    static int statoDaSqlite(int codice);

    std::map<int, ArchivioAperto> handles;
    int prossimoHandle = 1;
    int livelloTransazione = 0;
    // True when the outermost transaction is a write transaction (Transazione), false for a read one.
    bool transazioneScrittura = false;
    // Scope files (by schema) whose write lock the open transaction holds.
    std::set<QString> schemiInScrittura;
    // Takes the write lock of `schema` for the open transaction when it needs it: at the first write, and in a
    // write transaction also at the first read of a company or year file (a save reads there before it writes,
    // and a read lock kept while waiting for another save would keep that save from committing). The
    // installation file is taken at its first write only, so that saves of two companies never wait on each
    // other. The lock is waited for, within the busy timeout and marked as waiting (see cediIlPasso), only
    // while the transaction holds no other file, not even for reading: a workstation committing may be
    // waiting for that file. Otherwise it is tried once: refused, it gives 20, noted as the conflict that
    // ended the attempt, and the caller rolls back.
    int prendiScrittura(const QString& schema, bool scrive);
    // How long the statement being run may wait for another workstation's lock on a file (milliseconds; -1:
    // three times attesaBloccoMs), and the lock file to mark as waiting meanwhile.
    int attesaOccupato = -1;
    QString segnoOccupato;
    QElapsedTimer inizioOccupato;

    // The writes (ScriviInOrdine) running, nested.
    int scrittureInCorso = 0;
    // A refused lock is not awaited inside a write or while the transaction holds any file, even for reading
    // only: the holder of the record may be committing and waiting for that file.
    bool senzaAttesa() const { return scrittureInCorso > 0 || tieneFile(); }
    // The lock that ended a write's attempt at once: a record (its lock file and place) or a scope file.
    struct Conflitto {
        bool presente = false;
        QString fileBlocchi;
        qint64 posizione = -1;  // -1: the scope file itself
        qint64 tabella = -1;    // the place of the record's table, held exclusively elsewhere while it is locked
        QString nome;           // as the question names it
        QString fileAmbito;     // the scope file, for a file
    };
    Conflitto conflitto;
    // The name of the last record or scope file found in use.
    QString datoInUso;
    void notaConflittoFile(const QString& fileAmbito);
    void notaConflittoRecord(int handle, const QString& nomeRecord);
    // Waits, holding nothing, until the conflict's record or file is free: false when `ms` pass first, or the
    // record is held by another handle of this process.
    bool attendiConflitto(int ms);
    bool attendiFile(const QString& fileAmbito, int ms);

    // Writes through this connection (a walk streamed in a transaction goes back to a search after one).
    quint64 scritture = 0;
    int flussiAperti = 0;
    void segnaScrittura() {
        ++scritture;
        if (flussiAperti) chiudiFlussi();
    }
    // Resets every streamed walk (before a write, a commit or a rollback): no statement stays open.
    void chiudiFlussi();
    void finalizzaFlussi(ArchivioAperto& a);

    // The scope file behind a schema name, and the last scope file a call failed on.
    QString fileDiSchema(const QString& schema) const;
    QString fileUltimoErrore;
    // `s`, noting `schema`'s file as the last failing one when `s` is a failure.
    int errore(const QString& schema, int s);

    // The lock file beside a scope file, and its descriptor, opened once and kept for the life of the process.
    static QString fileBlocchiDi(const QString& fileAmbito);
    int descrittore(const QString& file, int& fd);
    // Places of the lock file that mark a workstation waiting: for the scope file's write lock, and for a
    // record (several records may share a mark: a holder then gives way once for nothing).
    static constexpr qint64 SegnoAttesaFile = (qint64(1) << 62) + 1;
    static qint64 segnoAttesa(qint64 posizione) {
        return (qint64(3) << 61) + (posizione & ((qint64(1) << 61) - 1));
    }
    void segnaAttesa(const QString& file, qint64 segno, bool attesa);
    // After letting a lock or a file go: while another workstation marks itself waiting for it, waits a
    // moment (at most a few milliseconds), so that it takes the lock before this one asks for it again.
    void cediIlPasso(const QString& file, qint64 segno);
    // Waits for a record held elsewhere, marked as waiting: VmxLock again and again until it is granted or
    // `ms` pass; the status of the last try.
    int attendiBlocco(int handle, const QString& nomeRecord, int ms);

    // Archives (scope file, tag in lower case) found with every storage index of theirs since their file
    // was attached (see record_manager.cpp).
    std::set<std::pair<QString, QString>> indiciVerificati;

    // Record locks held by this process: lock file + offset -> the handle holding it and the place of its
    // table; `soloQui` while the process holds that table exclusively, so that the record's own byte is not
    // locked (it is, when the table goes back to shared).
    struct BloccoDelProcesso {
        int handle = 0;
        qint64 tabella = 0;
        bool soloQui = false;
    };
    std::map<std::pair<QString, qint64>, BloccoDelProcesso> blocchi;
    // The tables (lock file + place of the table) of which this process holds record locks or the table lock:
    // the table's place is held shared while `record` > 0, exclusively while a handle (`esclusiva`) holds the
    // table lock. `rilascioDifferito`: the table lock was let go inside the open transaction.
    struct UsoTabella {
        int record = 0;
        int esclusiva = 0;
        bool rilascioDifferito = false;
    };
    std::map<std::pair<QString, qint64>, UsoTabella> tabelle;
    // A record's lock file and place, and its table's place.
    struct PostoRecord {
        std::pair<QString, qint64> chiave;
        qint64 tabella = 0;
    };
    // The place of a record of an open handle; false when the handle is not open.
    bool postoRecord(int handle, const QString& nomeRecord, PostoRecord& posto) const;
    // VmxLock, VmxUnlock and BloccoTenuto on a place already known.
    int blocca(int handle, const PostoRecord& posto);
    void sblocca(int handle, const std::pair<QString, qint64>& chiave);
    bool tiene(int handle, const std::pair<QString, qint64>& chiave) const;
    std::map<QString, int> fileBlocchi;  // lock file -> descriptor, kept open for the life of the process
    // Locks released while a transaction was open: they are let go when it ends, so that no other
    // workstation reads a counter before the values written under its lock are committed.
    std::set<std::pair<QString, qint64>> rilascioDifferito;
    void rilasciaBlocchi(int handle);
    void rilasciaBlocco(const std::pair<QString, qint64>& chiave, bool cedi = true);
    // Lets a table lock go: the records still held under it get their own bytes, then the table's place goes
    // back to shared (records of it still held) or is let go; `cedi`: gives way to a workstation waiting.
    void rilasciaTabella(const std::pair<QString, qint64>& tabella, bool cedi = true);
    void rilasciaDifferiti();

private:
    GestoreArchivi();
    ~GestoreArchivi();
    int apriConnessione(const QString& fileMain, bool crea);
    // Attaches `file` as `schema` and prepares it as preparaSchema does; nothing stays attached on a failure.
    int attacca(const QString& file, const QString& schema);
    // The journal, sync and cache settings every scope file runs with (see the .cpp).
    int preparaSchema(const QString& schema);
    void finalizzaStatement(const QString& schema);

    sqlite3* db_ = nullptr;
    QString fileMain_;
    std::map<QString, QString> schemi_;  // scope file -> schema name (main included)
    int prossimoSchema_ = 1;
    std::map<QString, std::pair<QString, sqlite3_stmt*>> statement_;  // sql -> (schema, statement)
    // The same statements by (schema, table, kind), with the columns and keys they were written for.
    struct StatementDiArchivio {
        QStringList colonne;
        std::vector<int> chiavi;
        sqlite3_stmt* st = nullptr;
    };
    std::map<std::tuple<QString, QString, int>, StatementDiArchivio> perArchivio_;
};

// Quotes an identifier for SQL (identifiers come from the program, never from the user).
QString identificatore(const QString& nome);

}  // namespace plimo::interno
