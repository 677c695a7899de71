#include "archive/gestore_archivi.h"

#include "archive/blocchi.h"
#include "archive/passi_file.h"
#include "archive/stato.h"
#include "archive/vfs_scritture.h"
#include "base/messaggio.h"
#include "base/servizi.h"

#include <QDir>
#include <QFileInfo>
#include <QThread>
#include <algorithm>
#include <fcntl.h>
#include <unistd.h>

namespace plimo::interno {

namespace {
// The page cache of each scope file, in KiB (negative, as SQLite takes it): the pages of a year's registers
// stay between two reads instead of coming back from the disk each time; a file with no change from another
// workstation keeps them from one transaction to the next.
constexpr int KiBCachePagine = -8192;

// How long another workstation may keep a scope file busy: three times as long as a record lock (15 seconds).
int attesaFile() { return 3 * attesaBloccoMs(); }

// SQLite's busy handler: tries again after a short pause while the statement's wait lasts; the first time, it
// marks this workstation as waiting for the file being taken (GestoreArchivi::cediIlPasso).
int occupato(void* dati, int volte) {
    auto* g = static_cast<GestoreArchivi*>(dati);
    if (volte == 0) {
        g->inizioOccupato.start();
        if (!g->segnoOccupato.isEmpty()) g->segnaAttesa(g->segnoOccupato, GestoreArchivi::SegnoAttesaFile, true);
    }
    const qint64 trascorsi = g->inizioOccupato.elapsed();
    if (trascorsi >= (g->attesaOccupato < 0 ? attesaFile() : g->attesaOccupato)) return 0;
    QThread::usleep(trascorsi < 10 ? 100 : 1000);
    return 1;
}

// Creates an empty scope file with the mode the user's umask gives (SQLite would fix it at rw-r--r--), so that
// every user who may write the data folder may open it. An existing file is left as it is.
void creaFileAmbito(const QString& file) {
    const int fd = ::open(QFile::encodeName(file).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) ::close(fd);
}
}

QString identificatore(const QString& nome) {
    QString q = nome;
    q.replace(u'"', QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

GestoreArchivi& GestoreArchivi::istanza() {
    static GestoreArchivi gestore;
    return gestore;
}

// While a transaction or a record lock is held other workstations may wait on it: the services refuse to wait
// for a person then.
GestoreArchivi::GestoreArchivi() {
    ImpostaTrattenuti([] {
        const GestoreArchivi& g = istanza();
        return g.livelloTransazione > 0 || !g.blocchi.empty() || !g.tabelle.empty();
    });
}

GestoreArchivi::~GestoreArchivi() { chiudiTutto(); }

int GestoreArchivi::statoDaSqlite(int codice) {
    switch (codice & 0xff) {
    case SQLITE_OK:
    case SQLITE_DONE:
    case SQLITE_ROW: return stato::Ok;
    case SQLITE_FULL: return stato::DiscoPieno;
    case SQLITE_NOMEM: return stato::MemoriaEsaurita;
    case SQLITE_CANTOPEN: return stato::FileMancante;
    case SQLITE_IOERR:
        // A write refused for a quota or a file-size limit is a full disk, not a disk fault.
        return ErroreDiscoPieno(PrendiErroreScrittura()) ? stato::DiscoPieno : stato::ErroreDisco;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return stato::ArchivioOccupato;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: return stato::ArchivioDanneggiato;
    case SQLITE_CONSTRAINT: return stato::NomeEsistente;
    default: return stato::ErroreDisco;
    }
}

int GestoreArchivi::apriConnessione(const QString& fileMain, bool crea) {
    UsaVfsScritture();
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;
    if (crea) {
        flags |= SQLITE_OPEN_CREATE;
        creaFileAmbito(fileMain);
    }
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(fileMain).constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_close(db);
        fileUltimoErrore = fileMain;
        return statoDaSqlite(rc);
    }
    attesaOccupato = -1;
    sqlite3_busy_handler(db, occupato, this);
    sqlite3_extended_result_codes(db, 0);
    db_ = db;
    fileMain_ = fileMain;
    schemi_.clear();
    schemi_[fileMain] = QStringLiteral("main");
    int stato = preparaSchema(QStringLiteral("main"));
    if (stato == stato::Ok)
        stato = esegui(QStringLiteral("CREATE TABLE IF NOT EXISTS main._archivi(tag TEXT PRIMARY KEY COLLATE NOCASE, "
                                      "layout TEXT NOT NULL, lunghezza_chiave INTEGER NOT NULL, colonne TEXT NOT NULL)"));
    if (stato != stato::Ok) {
        chiudiTutto();
        fileUltimoErrore = fileMain;
    }
    return stato;
}

int GestoreArchivi::schemaDi(const NomeArchivio& nome, bool crea, QString& schema) {
    if (!nome.valido()) return stato::RecordNonValido;
    const QString file = QFileInfo(nome.fileAmbito()).absoluteFilePath();
    const bool esiste = QFileInfo::exists(file);
    if (!esiste && !crea) return stato::FileMancante;
    if (!esiste && !QDir().mkpath(QFileInfo(file).absolutePath())) return stato::FileMancante;
    if (!esiste) creaFileAmbito(file);

    if (db_ && handles.empty() && livelloTransazione == 0 && file != fileMain_ && !schemi_.count(file)) {
        // Nothing open: a new data folder (or a new installation file) may become the main file.
        const QString installazione = QFileInfo(NomeArchivio::installazione(nome.cartella, QStringLiteral("x")).fileAmbito())
                                          .absoluteFilePath();
        if (installazione != fileMain_) chiudiTutto();
    }
    if (!db_) {
        const QString installazione = QFileInfo(NomeArchivio::installazione(nome.cartella, QStringLiteral("x")).fileAmbito())
                                          .absoluteFilePath();
        // The installation file becomes main; it is created only when something is created in the folder.
        const bool creaMain = crea || QFileInfo::exists(installazione) || file != installazione;
        if (!QFileInfo::exists(installazione) && !creaMain) return stato::FileMancante;
        int s = apriConnessione(installazione, true);
        if (s != stato::Ok) return s;
    }
    auto it = schemi_.find(file);
    if (it != schemi_.end()) {
        schema = it->second;
        return stato::Ok;
    }
    if (livelloTransazione > 0) return stato::DentroTransazione;
    if (schemi_.size() >= 10) {
        staccaInutilizzati();
        if (schemi_.size() >= 10) return stato::TroppiFileAperti;
    }
    const QString nuovo = QStringLiteral("s%1").arg(prossimoSchema_++);
    int s = attacca(file, nuovo);
    if (s != stato::Ok) {
        fileUltimoErrore = file;
        return s;
    }
    s = esegui(QStringLiteral("CREATE TABLE IF NOT EXISTS %1._archivi(tag TEXT PRIMARY KEY COLLATE NOCASE, "
                              "layout TEXT NOT NULL, lunghezza_chiave INTEGER NOT NULL, colonne TEXT NOT NULL)")
                   .arg(nuovo));
    if (s != stato::Ok) {
        esegui(QStringLiteral("DETACH DATABASE %1").arg(nuovo));
        fileUltimoErrore = file;
        return s;
    }
    schemi_[file] = nuovo;
    schema = nuovo;
    return stato::Ok;
}

// Every scope file of the connection runs with a rollback journal, so that a transaction over several of them
// commits atomically (through SQLite's super-journal), and at synchronous=EXTRA. In DELETE mode a transaction
// that writes one file commits when that file's journal is deleted; only EXTRA syncs the folder after the
// deletion. Without that sync a power cut may bring the deleted journal back, and the next opening takes it for
// a hot journal and rolls a save already reported as done back (its registration and protocol numbers then
// come out again). Both settings belong to each schema, not to the connection: `main` at the opening and each
// other file here, where it is attached, and nowhere else. Outside transactions only: neither ATTACH nor the
// journal mode can change inside one.
int GestoreArchivi::preparaSchema(const QString& schema) {
    const QString nome = identificatore(schema);
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db_, QStringLiteral("PRAGMA %1.journal_mode=DELETE").arg(nome).toUtf8().constData(), -1,
                                &st, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(st);
    // The pragma answers the mode the file is left in: any other than the one asked is a failure.
    const auto* modo = rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(st, 0)) : nullptr;
    const bool cambiato = modo && qstricmp(modo, "delete") == 0;
    sqlite3_finalize(st);
    if (!cambiato) return rc == SQLITE_ROW || statoDaSqlite(rc) == stato::Ok ? stato::ErroreDisco : statoDaSqlite(rc);
    int s = esegui(QStringLiteral("PRAGMA %1.synchronous=EXTRA").arg(nome));
    if (s == stato::Ok) s = esegui(QStringLiteral("PRAGMA %1.cache_size=%2").arg(nome).arg(KiBCachePagine));
    return s;
}

int GestoreArchivi::attacca(const QString& file, const QString& schema) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db_, "ATTACH DATABASE ?1 AS ?2", -1, &st, nullptr);
    if (rc == SQLITE_OK) {
        const QByteArray f = file.toUtf8();
        const QByteArray n = schema.toUtf8();
        sqlite3_bind_text(st, 1, f.constData(), f.size(), SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, n.constData(), n.size(), SQLITE_TRANSIENT);
        rc = sqlite3_step(st);
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) return statoDaSqlite(rc);
    const int s = preparaSchema(schema);
    if (s != stato::Ok) esegui(QStringLiteral("DETACH DATABASE %1").arg(identificatore(schema)));
    return s;
}

void GestoreArchivi::staccaInutilizzati() {
    if (!db_ || livelloTransazione > 0) return;
    std::set<QString> usati;
    for (const auto& [h, a] : handles) usati.insert(a.schema);
    for (auto it = schemi_.begin(); it != schemi_.end();) {
        if (it->second != QLatin1String("main") && !usati.count(it->second)) {
            finalizzaStatement(it->second);
            esegui(QStringLiteral("DETACH DATABASE %1").arg(it->second));
            for (auto v = indiciVerificati.begin(); v != indiciVerificati.end();)
                v = v->first == it->first ? indiciVerificati.erase(v) : std::next(v);
            it = schemi_.erase(it);
        } else {
            ++it;
        }
    }
}

void GestoreArchivi::finalizzaStatement(const QString& schema) {
    for (auto it = perArchivio_.begin(); it != perArchivio_.end();)
        it = std::get<0>(it->first) == schema ? perArchivio_.erase(it) : std::next(it);
    for (auto it = statement_.begin(); it != statement_.end();) {
        if (it->second.first == schema) {
            sqlite3_finalize(it->second.second);
            it = statement_.erase(it);
        } else {
            ++it;
        }
    }
}

void GestoreArchivi::chiudiTutto() {
    for (auto& [h, a] : handles) finalizzaFlussi(a);
    flussiAperti = 0;
    for (const auto& [h, a] : handles) rilasciaBlocchi(h);
    handles.clear();
    for (auto& [sql, voce] : statement_) sqlite3_finalize(voce.second);
    statement_.clear();
    perArchivio_.clear();
    if (db_) {
        if (livelloTransazione > 0) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close_v2(db_);
    }
    db_ = nullptr;
    livelloTransazione = 0;
    transazioneScrittura = false;
    schemiInScrittura.clear();
    indiciVerificati.clear();
    fileMain_.clear();
    schemi_.clear();
    for (auto& [file, fd] : fileBlocchi) ::close(fd);
    fileBlocchi.clear();
    blocchi.clear();
    tabelle.clear();
    rilascioDifferito.clear();
    MostraMessaggiTrattenuti();
}

sqlite3_stmt* GestoreArchivi::prepara(const QString& schema, const QString& sql, int& stato) {
    auto it = statement_.find(sql);
    if (it != statement_.end()) {
        sqlite3_reset(it->second.second);
        sqlite3_clear_bindings(it->second.second);
        stato = stato::Ok;
        return it->second.second;
    }
    sqlite3_stmt* st = nullptr;
    const QByteArray testo = sql.toUtf8();
    int rc = sqlite3_prepare_v3(db_, testo.constData(), testo.size(), SQLITE_PREPARE_PERSISTENT, &st, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(st);
        stato = statoDaSqlite(rc);
        if (stato == stato::Ok) stato = stato::ErroreDisco;
        return nullptr;
    }
    statement_[sql] = {schema, st};
    stato = stato::Ok;
    return st;
}

sqlite3_stmt* GestoreArchivi::statementDellArchivio(const ArchivioAperto& a, int codice) {
    const auto it = perArchivio_.find({a.schema, a.tabella, codice});
    if (it == perArchivio_.end() || it->second.chiavi != a.chiaviIndicizzate || it->second.colonne != a.colonne)
        return nullptr;
    sqlite3_reset(it->second.st);
    sqlite3_clear_bindings(it->second.st);
    return it->second.st;
}

void GestoreArchivi::ricordaStatement(const ArchivioAperto& a, int codice, sqlite3_stmt* st) {
    perArchivio_[{a.schema, a.tabella, codice}] = {a.colonne, a.chiaviIndicizzate, st};
}

int GestoreArchivi::esegui(const QString& sql) {
    if (!db_) return stato::HandleNonValido;
    char* errore = nullptr;
    int rc = sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &errore);
    sqlite3_free(errore);
    return statoDaSqlite(rc);
}

int GestoreArchivi::prendiScrittura(const QString& schema, bool scrive) {
    if (livelloTransazione == 0 || schemiInScrittura.count(schema)) return stato::Ok;
    if (!scrive && (!transazioneScrittura || schema == QLatin1String("main"))) return stato::Ok;
    // A write statement that changes nothing takes the file's write lock and leaves it unwritten: a file
    // whose lock is taken but that gets no write writes no journal at the commit.
    const bool altri = tieneFile();
    const QString file = fileDiSchema(schema);
    if (altri) attesaOccupato = 0;
    else segnoOccupato = fileBlocchiDi(file);
    const int s = esegui(QStringLiteral("DELETE FROM %1._archivi WHERE 0").arg(schema));
    if (!segnoOccupato.isEmpty()) segnaAttesa(segnoOccupato, SegnoAttesaFile, false);
    segnoOccupato.clear();
    attesaOccupato = -1;
    if (s == stato::ArchivioOccupato && altri) notaConflittoFile(file);
    if (s != stato::Ok) return errore(schema, s);
    schemiInScrittura.insert(schema);
    return stato::Ok;
}

bool GestoreArchivi::attendiFile(const QString& fileAmbito, int ms) {
    const auto it = schemi_.find(fileAmbito);
    if (it == schemi_.end() || livelloTransazione > 0) return false;
    // Its write lock taken in a transaction of its own, waiting marked as the first lock of a save does, and
    // let go at once.
    attesaOccupato = ms;
    segnoOccupato = fileBlocchiDi(fileAmbito);
    int s = esegui(QStringLiteral("BEGIN"));
    if (s == stato::Ok) {
        s = esegui(QStringLiteral("DELETE FROM %1._archivi WHERE 0").arg(it->second));
        esegui(QStringLiteral("ROLLBACK"));
    }
    segnaAttesa(segnoOccupato, SegnoAttesaFile, false);
    segnoOccupato.clear();
    attesaOccupato = -1;
    return s == stato::Ok;
}

void GestoreArchivi::chiudiFlussi() {
    for (auto& [h, a] : handles)
        for (auto& [k, f] : a.flussi)
            if (f.corrente) {
                sqlite3_reset(f.corrente);
                f.corrente = nullptr;
            }
    flussiAperti = 0;
}

void GestoreArchivi::finalizzaFlussi(ArchivioAperto& a) {
    for (auto& [k, f] : a.flussi) {
        if (f.corrente && flussiAperti > 0) --flussiAperti;
        for (sqlite3_stmt* st : {f.tutti, f.uguali, f.maggiori}) sqlite3_finalize(st);
    }
    a.flussi.clear();
    for (auto& [sql, st] : a.filtrati) sqlite3_finalize(st);
    a.filtrati.clear();
}

std::vector<QString> GestoreArchivi::schemi() const {
    std::vector<QString> nomi;
    for (const auto& [file, nome] : schemi_) nomi.push_back(nome);
    return nomi;
}

std::vector<QString> GestoreArchivi::schemiInOrdine() const {
    std::vector<QString> nomi;
    if (!db_) return nomi;
    for (int i = 0; const char* nome = sqlite3_db_name(db_, i); ++i)
        if (i != 1) nomi.push_back(QString::fromUtf8(nome));  // 1 is SQLite's own temporary schema
    return nomi;
}

bool GestoreArchivi::tieneFile() const {
    if (!db_ || livelloTransazione == 0) return false;
    for (const QString& nome : schemiInOrdine())
        if (sqlite3_txn_state(db_, nome.toUtf8().constData()) > SQLITE_TXN_NONE) return true;
    return false;
}

int GestoreArchivi::inizia(bool scrittura) {
    schemiInScrittura.clear();
    transazioneScrittura = scrittura;
    int s = esegui(QStringLiteral("BEGIN DEFERRED"));
    if (s == stato::Ok && !scrittura) {
        // A first read of every attached file: from here on the transaction sees one state of the books. In the
        // order a commit takes them: a reader that held a file while waiting for one that a commit holds, and
        // that the commit needs next, would keep both waiting until the busy timeout.
        for (const QString& nome : schemiInOrdine()) {
            s = esegui(QStringLiteral("SELECT count(*) FROM %1._archivi").arg(nome));
            if (s != stato::Ok) {
                fileUltimoErrore = fileDiSchema(nome);
                esegui(QStringLiteral("ROLLBACK"));
                break;
            }
        }
    }
    if (s == stato::Ok) {
        livelloTransazione = 1;
        TrattieniMessaggi();
    }
    return s;
}

int GestoreArchivi::termina(bool conferma) {
    chiudiFlussi();
    int s = stato::Ok;
    if (conferma) s = esegui(QStringLiteral("COMMIT"));
    // A commit refused (a full disk) names a file it was writing, the company's or year's first.
    if (s != stato::Ok && !schemiInScrittura.empty()) {
        const auto altro = std::find_if(schemiInScrittura.begin(), schemiInScrittura.end(),
                                        [](const QString& n) { return n != QLatin1String("main"); });
        fileUltimoErrore = fileDiSchema(altro != schemiInScrittura.end() ? *altro : *schemiInScrittura.begin());
    }
    if (!conferma || s != stato::Ok) {
        esegui(QStringLiteral("ROLLBACK"));
        ++scritture;
    }
    const std::set<QString> scritti = std::move(schemiInScrittura);
    if (s == stato::ArchivioOccupato) {
        // Readers of a file kept the commit waiting beyond the wait: the attempt ends as refused at once.
        const QString file = scritti.empty() ? fileMain_ : fileDiSchema(*scritti.begin());
        if (scrittureInCorso > 0) notaConflittoFile(file);
        else datoInUso = QFileInfo(file).fileName();
    }
    livelloTransazione = 0;
    transazioneScrittura = false;
    schemiInScrittura.clear();
    rilasciaDifferiti();
    for (const QString& schema : scritti) cediIlPasso(fileBlocchiDi(fileDiSchema(schema)), SegnoAttesaFile);
    MostraMessaggiTrattenuti();
    return s;
}

QString GestoreArchivi::fileDiSchema(const QString& schema) const {
    for (const auto& [file, nome] : schemi_)
        if (nome == schema) return file;
    return {};
}

int GestoreArchivi::errore(const QString& schema, int s) {
    if (s != stato::Ok && s != stato::NonTrovato && s != stato::NomeEsistente && s != stato::Bloccato)
        fileUltimoErrore = fileDiSchema(schema);
    if (s == stato::ArchivioOccupato) datoInUso = QFileInfo(fileDiSchema(schema)).fileName();
    return s;
}

}  // namespace plimo::interno
