// Inside the record manager: the one SQLite connection, the attached scope files, the open handles with their
// positions, the statement cache and the record locks. Only the record manager's own files include this.
#pragma once

#include "archive/layout.h"
#include "archive/nome_archivio.h"
#include "archive/valori.h"

#include <QString>
#include <QStringList>
#include <map>
#include <set>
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
};

class GestoreArchivi {
public:
    static GestoreArchivi& istanza();

    // Makes the scope file of `nome` reachable and gives its schema name. `crea` allows creating the file.
    int schemaDi(const NomeArchivio& nome, bool crea, QString& schema);
    // Detaches scope files that no handle uses (outside transactions only).
    void staccaInutilizzati();
    void chiudiTutto();

    sqlite3* db() const { return db_; }
    sqlite3_stmt* prepara(const QString& schema, const QString& sql, int& stato);
    int esegui(const QString& sql);  // a statement without results
    static int statoDaSqlite(int codice);

    std::map<int, ArchivioAperto> handles;
    int prossimoHandle = 1;
    int livelloTransazione = 0;

    // Record locks held by this process: lock file + offset -> handle.
    std::map<std::pair<QString, qint64>, int> blocchi;
    std::map<QString, int> fileBlocchi;  // lock file -> descriptor, kept open for the life of the process
    // Locks released while a transaction was open: they are let go when it ends, so that no other
    // workstation reads a counter before the values written under its lock are committed.
    std::vector<std::pair<QString, qint64>> rilascioDifferito;
    void rilasciaBlocchi(int handle);
    void rilasciaBlocco(const std::pair<QString, qint64>& chiave);
    void rilasciaDifferiti();

private:
    GestoreArchivi() = default;
    ~GestoreArchivi();
    int apriConnessione(const QString& fileMain, bool crea);
    void finalizzaStatement(const QString& schema);

    sqlite3* db_ = nullptr;
    QString fileMain_;
    std::map<QString, QString> schemi_;  // scope file -> schema name (main included)
    int prossimoSchema_ = 1;
    std::map<QString, std::pair<QString, sqlite3_stmt*>> statement_;  // sql -> (schema, statement)
};

// Quotes an identifier for SQL (identifiers come from the program, never from the user).
QString identificatore(const QString& nome);

}  // namespace plimo::interno
