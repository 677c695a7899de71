// The record manager against plain SQLite on the same table.
//
// Each operation comes in pairs, BM_<operation> and BM_SQLite_<operation>, so the overhead of the
// record manager reads as the ratio of their rates. The SQLite side works on a table with the same columns and
// indexes, in its own file, with the same journal settings and transaction shape, and runs the same statements
// the record manager runs (one query per get). BM_SQLiteCursor_Walk* walks with a single stepping statement
// instead, for reference. Finds and walks run outside a transaction (tx:0: every get is a read transaction of
// its own, with its file locking) and inside one (tx:1). The walks over equal keys show how the time per record
// grows with the number of records sharing one key value; BM_SQLiteTwoSearches_* walk with the position split in
// two exact index seeks. Puts are timed on the wall clock, as their commits wait for the disk.
// The record manager's finds and walks also run in a read transaction (tx:2, TransazioneLettura), where a walk
// streams one statement as BM_Walk*_SQLiteCursor does. BM_ControllaIntegrita times the quick integrity check
// of a company-year file holding a year of 10^5 journal lines.
//
// The record is journal-like: an indexed account code (key 1), a description, two amounts and a date.
#include "archive/archivio.h"
#include "archive/record_manager.h"
#include "archive/records/rec_mc.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <memory>
#include <optional>
#include <random>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace {

using namespace plimo;

constexpr int NumeroRecord = 20000;
constexpr int NumeroAutocommit = 300;
constexpr int LunghezzaNome = 12;
const QString LayoutMovimenti = QStringLiteral("x8$,$,#,#,$");
const QStringList ColonneMovimenti = {QStringLiteral("conto"), QStringLiteral("descrizione"), QStringLiteral("dare"),
                                      QStringLiteral("avere"), QStringLiteral("data")};

// ---------------------------------------------------------------------------------------------------------
// Test data, generated once and shared by both sides.

struct RigaC {  // a record as a C program would hold it, keys already normalised
    std::string nome, k0, conto, k1, descrizione, data;
    double dare = 0, avere = 0;
};

struct Dati {
    std::vector<QString> nomi;
    std::vector<Valori> record;
    std::vector<RigaC> righe;
    std::vector<int> ordineRicerca;  // random order of existing records for the finds
};

const Dati& dati() {
    static const Dati d = [] {
        Dati d;
        std::mt19937 caso(20240101);
        std::uniform_int_distribution<int> conti(1, 400);
        std::uniform_int_distribution<int> giorni(1, 28);
        std::uniform_int_distribution<int> mesi(1, 12);
        std::uniform_int_distribution<int> centesimi(100, 5000000);
        for (int i = 0; i < NumeroRecord; ++i) {
            const QLatin1Char zero('0');
            const QString nome = QStringLiteral("%1%2").arg(i / 4 + 1, 6, 10, zero).arg(i % 4 + 1, 2, 10, zero);
            const QString conto = QStringLiteral("c%1").arg(conti(caso), 5, 10, zero);
            const QString descrizione = QStringLiteral("Fattura n. %1 fornitore Rossi & figli s.r.l.").arg(i / 4 + 1);
            const QString data = QStringLiteral("2024%1%2").arg(mesi(caso), 2, 10, zero).arg(giorni(caso), 2, 10, zero);
            const double importo = centesimi(caso) / 100.0;
            const double dare = i % 2 ? importo : 0.0;
            const double avere = i % 2 ? 0.0 : importo;
            d.nomi.push_back(nome);
            d.record.push_back(Valori{conto, descrizione, dare, avere, data});
            d.righe.push_back(RigaC{nome.toStdString(), NormalizzaChiave(nome, LunghezzaNome).toStdString(),
                                    conto.toStdString(), NormalizzaChiave(conto, 8).toStdString(),
                                    descrizione.toStdString(), data.toStdString(), dare, avere});
        }
        d.ordineRicerca.resize(NumeroRecord);
        for (int i = 0; i < NumeroRecord; ++i) d.ordineRicerca[i] = i;
        std::shuffle(d.ordineRicerca.begin(), d.ordineRicerca.end(), caso);
        return d;
    }();
    return d;
}

// ---------------------------------------------------------------------------------------------------------
// Record manager side.

NomeArchivio nomeMovimenti(const QTemporaryDir& cartella) {
    return NomeArchivio::diAnno(cartella.path(), QStringLiteral("2024"), QStringLiteral("AB"), QStringLiteral("mc"));
}

// Creates the archive afresh (closing whatever was open) and opens it.
bool creaArchivio(const QTemporaryDir& cartella, Handle& h) {
    ChiudiGestoreArchivi();
    const NomeArchivio nome = nomeMovimenti(cartella);
    return VmxCreate(nome, LunghezzaNome, 0, LayoutMovimenti, ColonneMovimenti) == 0 && VmxOpen(nome, h) == 0;
}

int scriviTutto(Handle h, int quanti) {
    const Dati& d = dati();
    for (int i = 0; i < quanti; ++i)
        if (int s = VmxPut(h, d.nomi[i], d.record[i], PutSoloInserimento); s != 0) return s;
    return 0;
}

// The full archive the gets read, built once; every benchmark that reads it reopens it.
struct ArchivioPieno {
    QTemporaryDir cartella;
    bool pronto = false;
};

ArchivioPieno& archivioPieno() {
    static ArchivioPieno a = [] {
        ArchivioPieno a;
        Handle h = 0;
        if (creaArchivio(a.cartella, h)) {
            Transazione tx;
            a.pronto = scriviTutto(h, NumeroRecord) == 0 && tx.commit() == 0;
        }
        ChiudiGestoreArchivi();
        return a;
    }();
    return a;
}

bool apriArchivioPieno(Handle& h) {
    ArchivioPieno& a = archivioPieno();
    ChiudiGestoreArchivi();
    return a.pronto && VmxOpen(nomeMovimenti(a.cartella), h) == 0;
}

// ---------------------------------------------------------------------------------------------------------
// Plain SQLite side: the same table in its own file, prepared statements, values bound straight from UTF-8.

constexpr const char* SqlCrea =
    "CREATE TABLE mc(_nome TEXT NOT NULL, conto TEXT, descrizione TEXT, dare REAL, avere REAL, data TEXT, "
    "_k0 TEXT NOT NULL UNIQUE, _k1 TEXT, _seq INTEGER PRIMARY KEY)";
constexpr const char* SqlIndice = "CREATE INDEX mc_k1 ON mc(_k1)";
constexpr const char* SqlInserisci =
    "INSERT INTO mc(_nome,_k0,conto,descrizione,dare,avere,data,_k1) VALUES(?1,?2,?3,?4,?5,?6,?7,?8)";
constexpr const char* SqlTrova =
    "SELECT conto, descrizione, dare, avere, data, _nome, _seq, _k0 FROM mc WHERE _k0 = ?1 ORDER BY _seq LIMIT 1";
constexpr const char* SqlPrimoK0 =
    "SELECT conto, descrizione, dare, avere, data, _nome, _seq, _k0 FROM mc ORDER BY _k0, _seq LIMIT 1";
constexpr const char* SqlSuccessivoK0 =
    "SELECT conto, descrizione, dare, avere, data, _nome, _seq, _k0 FROM mc WHERE (_k0, _seq) > (?1, ?2) "
    "ORDER BY _k0, _seq LIMIT 1";
constexpr const char* SqlTuttiK0 =
    "SELECT conto, descrizione, dare, avere, data, _nome, _seq, _k0 FROM mc ORDER BY _k0, _seq";
constexpr const char* SqlPrimoK1 =
    "SELECT conto, descrizione, dare, avere, data, _nome, _seq, _k1 FROM mc ORDER BY _k1, _seq LIMIT 1";
constexpr const char* SqlSuccessivoK1 =
    "SELECT conto, descrizione, dare, avere, data, _nome, _seq, _k1 FROM mc WHERE (_k1, _seq) > (?1, ?2) "
    "ORDER BY _k1, _seq LIMIT 1";
// The same walk with the position split in two searches, each an exact seek on the (_k1, _seq) index.
constexpr const char* SqlStessaK1 =
    "SELECT conto, descrizione, dare, avere, data, _nome, _seq, _k1 FROM mc WHERE _k1 = ?1 AND _seq > ?2 "
    "ORDER BY _seq LIMIT 1";
constexpr const char* SqlOltreK1 =
    "SELECT conto, descrizione, dare, avere, data, _nome, _seq, _k1 FROM mc WHERE _k1 > ?1 ORDER BY _k1, _seq LIMIT 1";
constexpr const char* SqlTuttiK1 =
    "SELECT conto, descrizione, dare, avere, data, _nome, _seq, _k1 FROM mc ORDER BY _k1, _seq";

class Connessione {
public:
    explicit Connessione(const QString& file) {
        const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
        sqlite3_open_v2(file.toUtf8().constData(), &db_, flags, nullptr);
        // The journal settings of the record manager.
        esegui("PRAGMA journal_mode=DELETE");
        esegui("PRAGMA synchronous=EXTRA");
    }
    ~Connessione() {
        for (auto* st : statement_) sqlite3_finalize(st);
        sqlite3_close_v2(db_);
    }
    Connessione(const Connessione&) = delete;
    Connessione& operator=(const Connessione&) = delete;

    bool esegui(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
    sqlite3_stmt* prepara(const char* sql) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr) != SQLITE_OK) return nullptr;
        statement_.push_back(st);
        return st;
    }
    bool ricrea() {
        for (auto* st : statement_) sqlite3_finalize(st);
        statement_.clear();
        return esegui("DROP TABLE IF EXISTS mc") && esegui(SqlCrea) && esegui(SqlIndice);
    }

private:
    sqlite3* db_ = nullptr;
    std::vector<sqlite3_stmt*> statement_;
};

bool inserisci(sqlite3_stmt* st, const RigaC& r) {
    sqlite3_bind_text(st, 1, r.nome.data(), static_cast<int>(r.nome.size()), SQLITE_STATIC);
    sqlite3_bind_text(st, 2, r.k0.data(), static_cast<int>(r.k0.size()), SQLITE_STATIC);
    sqlite3_bind_text(st, 3, r.conto.data(), static_cast<int>(r.conto.size()), SQLITE_STATIC);
    sqlite3_bind_text(st, 4, r.descrizione.data(), static_cast<int>(r.descrizione.size()), SQLITE_STATIC);
    sqlite3_bind_double(st, 5, r.dare);
    sqlite3_bind_double(st, 6, r.avere);
    sqlite3_bind_text(st, 7, r.data.data(), static_cast<int>(r.data.size()), SQLITE_STATIC);
    sqlite3_bind_text(st, 8, r.k1.data(), static_cast<int>(r.k1.size()), SQLITE_STATIC);
    const int rc = sqlite3_step(st);
    sqlite3_reset(st);
    return rc == SQLITE_DONE;
}

std::string testo(sqlite3_stmt* st, int colonna) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, colonna));
    return p ? std::string(p, sqlite3_column_bytes(st, colonna)) : std::string();
}

// What a get hands back: the record, its name, and the position (key value and sequence) for the next get.
struct Letto {
    RigaC riga;
    std::string chiave;
    sqlite3_int64 seq = 0;
};

void leggi(sqlite3_stmt* st, Letto& l) {
    l.riga.conto = testo(st, 0);
    l.riga.descrizione = testo(st, 1);
    l.riga.dare = sqlite3_column_double(st, 2);
    l.riga.avere = sqlite3_column_double(st, 3);
    l.riga.data = testo(st, 4);
    l.riga.nome = testo(st, 5);
    l.seq = sqlite3_column_int64(st, 6);
    l.chiave = testo(st, 7);
}

// Reads inside one transaction held over them, when `attiva`.
class TransazioneC {
public:
    TransazioneC(Connessione& db, bool attiva) : db_(db), attiva_(attiva) {
        if (attiva_) db_.esegui("BEGIN IMMEDIATE");
    }
    ~TransazioneC() {
        if (attiva_) db_.esegui("ROLLBACK");
    }
    TransazioneC(const TransazioneC&) = delete;
    TransazioneC& operator=(const TransazioneC&) = delete;

private:
    Connessione& db_;
    bool attiva_;
};

struct TabellaPiena {
    QTemporaryDir cartella;
    std::unique_ptr<Connessione> db;
    bool pronto = false;
};

TabellaPiena& tabellaPiena() {
    static TabellaPiena t = [] {
        TabellaPiena t;
        t.db = std::make_unique<Connessione>(t.cartella.filePath(QStringLiteral("piano.db")));
        if (!t.db->ricrea()) return t;
        sqlite3_stmt* st = t.db->prepara(SqlInserisci);
        t.db->esegui("BEGIN IMMEDIATE");
        bool ok = st != nullptr;
        for (const auto& r : dati().righe) ok = ok && inserisci(st, r);
        t.pronto = ok && t.db->esegui("COMMIT");
        return t;
    }();
    return t;
}

// ---------------------------------------------------------------------------------------------------------
// Puts: insert-only, all records in one transaction.

void BM_Put(benchmark::State& state) {
    dati();
    QTemporaryDir cartella;
    for (auto _ : state) {
        state.PauseTiming();
        Handle h = 0;
        if (!creaArchivio(cartella, h)) {
            state.SkipWithError("archive not created");
            break;
        }
        state.ResumeTiming();
        Transazione tx;
        if (scriviTutto(h, NumeroRecord) != 0 || tx.commit() != 0) {
            state.SkipWithError("put failed");
            break;
        }
    }
    ChiudiGestoreArchivi();
    state.SetItemsProcessed(state.iterations() * NumeroRecord);
}
BENCHMARK(BM_Put)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SQLite_Put(benchmark::State& state) {
    dati();
    QTemporaryDir cartella;
    Connessione db(cartella.filePath(QStringLiteral("piano.db")));
    for (auto _ : state) {
        state.PauseTiming();
        sqlite3_stmt* st = db.ricrea() ? db.prepara(SqlInserisci) : nullptr;
        if (!st) {
            state.SkipWithError("table not created");
            break;
        }
        state.ResumeTiming();
        bool ok = db.esegui("BEGIN IMMEDIATE");
        for (const auto& r : dati().righe) ok = ok && inserisci(st, r);
        if (!ok || !db.esegui("COMMIT")) {
            state.SkipWithError("insert failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * NumeroRecord);
}
BENCHMARK(BM_SQLite_Put)->Unit(benchmark::kMillisecond)->UseRealTime();

// Puts outside a transaction: every put commits on its own.

void BM_PutAutocommit(benchmark::State& state) {
    dati();
    QTemporaryDir cartella;
    for (auto _ : state) {
        state.PauseTiming();
        Handle h = 0;
        if (!creaArchivio(cartella, h)) {
            state.SkipWithError("archive not created");
            break;
        }
        state.ResumeTiming();
        if (scriviTutto(h, NumeroAutocommit) != 0) {
            state.SkipWithError("put failed");
            break;
        }
    }
    ChiudiGestoreArchivi();
    state.SetItemsProcessed(state.iterations() * NumeroAutocommit);
}
BENCHMARK(BM_PutAutocommit)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SQLite_PutAutocommit(benchmark::State& state) {
    QTemporaryDir cartella;
    Connessione db(cartella.filePath(QStringLiteral("piano.db")));
    const auto& righe = dati().righe;
    for (auto _ : state) {
        state.PauseTiming();
        sqlite3_stmt* st = db.ricrea() ? db.prepara(SqlInserisci) : nullptr;
        if (!st) {
            state.SkipWithError("table not created");
            break;
        }
        state.ResumeTiming();
        bool ok = true;
        for (int i = 0; i < NumeroAutocommit && ok; ++i) ok = inserisci(st, righe[i]);
        if (!ok) {
            state.SkipWithError("insert failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * NumeroAutocommit);
}
BENCHMARK(BM_SQLite_PutAutocommit)->Unit(benchmark::kMillisecond)->UseRealTime();

// ---------------------------------------------------------------------------------------------------------
// Finds on key 0, existing names in random order.

void BM_FindK0(benchmark::State& state) {
    Handle h = 0;
    if (!apriArchivioPieno(h)) {
        state.SkipWithError("archive not ready");
        return;
    }
    const Dati& d = dati();
    QString valore, nome;
    Valori record;
    size_t i = 0;
    std::optional<Transazione> tx;
    std::optional<TransazioneLettura> lettura;
    if (state.range(0) == 1) tx.emplace();
    if (state.range(0) == 2) lettura.emplace();
    for (auto _ : state) {
        valore = d.nomi[d.ordineRicerca[i]];
        if (VmxGet(h, 0, GetTrova, valore, nome, record) != 0) {
            state.SkipWithError("find failed");
            break;
        }
        i = (i + 1) % d.ordineRicerca.size();
    }
    tx.reset();
    lettura.reset();
    ChiudiGestoreArchivi();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FindK0)->ArgName("tx")->Arg(0)->Arg(1)->Arg(2);

void BM_SQLite_FindK0(benchmark::State& state) {
    TabellaPiena& t = tabellaPiena();
    sqlite3_stmt* st = t.pronto ? t.db->prepara(SqlTrova) : nullptr;
    if (!st) {
        state.SkipWithError("table not ready");
        return;
    }
    const Dati& d = dati();
    Letto l;
    size_t i = 0;
    TransazioneC tx(*t.db, state.range(0) != 0);
    for (auto _ : state) {
        const std::string& k0 = d.righe[d.ordineRicerca[i]].k0;
        sqlite3_bind_text(st, 1, k0.data(), static_cast<int>(k0.size()), SQLITE_STATIC);
        const int rc = sqlite3_step(st);
        if (rc != SQLITE_ROW) {
            state.SkipWithError("find failed");
            break;
        }
        leggi(st, l);
        sqlite3_reset(st);
        i = (i + 1) % d.ordineRicerca.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SQLite_FindK0)->ArgName("tx")->Arg(0)->Arg(1);

// ---------------------------------------------------------------------------------------------------------
// Walks: from the beginning of a key to its end with next.

int64_t cammina(Handle h, int chiave) {
    QString valore, nome;
    Valori record;
    int64_t letti = 0;
    if (VmxBOF(h, chiave) != 0) return -1;
    while (VmxGet(h, chiave, GetSuccessivo, valore, nome, record) == 0) ++letti;
    return letti;
}

// One query per record, with the statements the record manager runs.
int64_t cammina(sqlite3_stmt* primo, sqlite3_stmt* successivo) {
    Letto l;
    int64_t letti = 0;
    sqlite3_stmt* st = primo;
    while (sqlite3_step(st) == SQLITE_ROW) {
        leggi(st, l);
        sqlite3_reset(st);
        ++letti;
        st = successivo;
        sqlite3_bind_text(st, 1, l.chiave.data(), static_cast<int>(l.chiave.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int64(st, 2, l.seq);
    }
    sqlite3_reset(st);
    return letti;
}

// The same with two searches per record: the next record with an equal key, else the first above it.
int64_t cammina(sqlite3_stmt* primo, sqlite3_stmt* stessa, sqlite3_stmt* oltre) {
    Letto l;
    int64_t letti = 0;
    sqlite3_stmt* st = primo;
    while (true) {
        int rc = sqlite3_step(st);
        if (rc == SQLITE_DONE && st == stessa) {
            sqlite3_reset(st);
            st = oltre;
            sqlite3_bind_text(st, 1, l.chiave.data(), static_cast<int>(l.chiave.size()), SQLITE_TRANSIENT);
            rc = sqlite3_step(st);
        }
        if (rc != SQLITE_ROW) break;
        leggi(st, l);
        sqlite3_reset(st);
        ++letti;
        st = stessa;
        sqlite3_bind_text(st, 1, l.chiave.data(), static_cast<int>(l.chiave.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int64(st, 2, l.seq);
    }
    sqlite3_reset(st);
    return letti;
}

void camminaRecordManager(benchmark::State& state, int chiave) {
    Handle h = 0;
    if (!apriArchivioPieno(h)) {
        state.SkipWithError("archive not ready");
        return;
    }
    int64_t letti = 0;
    std::optional<Transazione> tx;
    std::optional<TransazioneLettura> lettura;
    if (state.range(0) == 1) tx.emplace();
    if (state.range(0) == 2) lettura.emplace();
    for (auto _ : state) letti += cammina(h, chiave);
    tx.reset();
    lettura.reset();
    ChiudiGestoreArchivi();
    state.SetItemsProcessed(letti);
}

void camminaSQLite(benchmark::State& state, const char* sqlPrimo, const char* sqlSuccessivo) {
    TabellaPiena& t = tabellaPiena();
    sqlite3_stmt* primo = t.pronto ? t.db->prepara(sqlPrimo) : nullptr;
    sqlite3_stmt* successivo = t.pronto ? t.db->prepara(sqlSuccessivo) : nullptr;
    if (!primo || !successivo) {
        state.SkipWithError("table not ready");
        return;
    }
    int64_t letti = 0;
    TransazioneC tx(*t.db, state.range(0) != 0);
    for (auto _ : state) letti += cammina(primo, successivo);
    state.SetItemsProcessed(letti);
}

void BM_SQLiteTwoSearches_WalkK1(benchmark::State& state) {
    TabellaPiena& t = tabellaPiena();
    sqlite3_stmt* primo = t.pronto ? t.db->prepara(SqlPrimoK1) : nullptr;
    sqlite3_stmt* stessa = t.pronto ? t.db->prepara(SqlStessaK1) : nullptr;
    sqlite3_stmt* oltre = t.pronto ? t.db->prepara(SqlOltreK1) : nullptr;
    if (!primo || !stessa || !oltre) {
        state.SkipWithError("table not ready");
        return;
    }
    int64_t letti = 0;
    TransazioneC tx(*t.db, state.range(0) != 0);
    for (auto _ : state) letti += cammina(primo, stessa, oltre);
    state.SetItemsProcessed(letti);
}

// One statement stepped to the end.
void camminaSQLiteCursore(benchmark::State& state, const char* sql) {
    TabellaPiena& t = tabellaPiena();
    sqlite3_stmt* st = t.pronto ? t.db->prepara(sql) : nullptr;
    if (!st) {
        state.SkipWithError("table not ready");
        return;
    }
    Letto l;
    int64_t letti = 0;
    for (auto _ : state) {
        while (sqlite3_step(st) == SQLITE_ROW) {
            leggi(st, l);
            ++letti;
        }
        sqlite3_reset(st);
    }
    state.SetItemsProcessed(letti);
}

void BM_WalkK0(benchmark::State& state) { camminaRecordManager(state, 0); }
void BM_SQLite_WalkK0(benchmark::State& state) { camminaSQLite(state, SqlPrimoK0, SqlSuccessivoK0); }
void BM_SQLiteCursor_WalkK0(benchmark::State& state) { camminaSQLiteCursore(state, SqlTuttiK0); }
void BM_WalkK1(benchmark::State& state) { camminaRecordManager(state, 1); }
void BM_SQLite_WalkK1(benchmark::State& state) { camminaSQLite(state, SqlPrimoK1, SqlSuccessivoK1); }
void BM_SQLiteCursor_WalkK1(benchmark::State& state) { camminaSQLiteCursore(state, SqlTuttiK1); }
BENCHMARK(BM_WalkK0)->Unit(benchmark::kMillisecond)->ArgName("tx")->Arg(0)->Arg(1)->Arg(2);
BENCHMARK(BM_SQLite_WalkK0)->Unit(benchmark::kMillisecond)->ArgName("tx")->Arg(0)->Arg(1);
BENCHMARK(BM_SQLiteCursor_WalkK0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WalkK1)->Unit(benchmark::kMillisecond)->ArgName("tx")->Arg(0)->Arg(1)->Arg(2);
BENCHMARK(BM_SQLite_WalkK1)->Unit(benchmark::kMillisecond)->ArgName("tx")->Arg(0)->Arg(1);
BENCHMARK(BM_SQLiteTwoSearches_WalkK1)->Unit(benchmark::kMillisecond)->ArgName("tx")->Arg(0)->Arg(1);
BENCHMARK(BM_SQLiteCursor_WalkK1)->Unit(benchmark::kMillisecond);

// Walks over key 1 when every record has the same account, as a busy account (bank, VAT) has in a year's
// journal: the time per record should not grow with the number of equal keys. Inside a transaction.

const QString ContoUnico = QStringLiteral("c00001");

void BM_WalkK1Equal(benchmark::State& state) {
    const int quanti = static_cast<int>(state.range(0));
    const Dati& d = dati();
    QTemporaryDir cartella;
    Handle h = 0;
    bool ok = creaArchivio(cartella, h);
    {
        Transazione tx;
        for (int i = 0; i < quanti && ok; ++i) {
            Valori record = d.record[i];
            record[0] = ContoUnico;
            ok = VmxPut(h, d.nomi[i], record, PutSoloInserimento) == 0;
        }
        ok = ok && tx.commit() == 0;
    }
    if (!ok) {
        state.SkipWithError("archive not ready");
        ChiudiGestoreArchivi();
        return;
    }
    int64_t letti = 0;
    {
        Transazione tx;
        for (auto _ : state) letti += cammina(h, 1);
    }
    ChiudiGestoreArchivi();
    state.SetItemsProcessed(letti);
}
BENCHMARK(BM_WalkK1Equal)->Unit(benchmark::kMillisecond)->ArgName("records")->Arg(1000)->Arg(4000);

// The SQLite side of the walks over equal keys: with the record manager's statement, or with two searches.
void camminaUgualiSQLite(benchmark::State& state, bool dueRicerche) {
    const int quanti = static_cast<int>(state.range(0));
    const Dati& d = dati();
    const std::string conto = ContoUnico.toStdString();
    const std::string k1 = NormalizzaChiave(ContoUnico, 8).toStdString();
    QTemporaryDir cartella;
    Connessione db(cartella.filePath(QStringLiteral("piano.db")));
    sqlite3_stmt* st = db.ricrea() ? db.prepara(SqlInserisci) : nullptr;
    bool ok = st && db.esegui("BEGIN IMMEDIATE");
    for (int i = 0; i < quanti && ok; ++i) {
        RigaC r = d.righe[i];
        r.conto = conto;
        r.k1 = k1;
        ok = inserisci(st, r);
    }
    sqlite3_stmt* primo = ok && db.esegui("COMMIT") ? db.prepara(SqlPrimoK1) : nullptr;
    sqlite3_stmt* successivo = primo ? db.prepara(dueRicerche ? SqlStessaK1 : SqlSuccessivoK1) : nullptr;
    sqlite3_stmt* oltre = primo ? db.prepara(SqlOltreK1) : nullptr;
    if (!successivo || !oltre) {
        state.SkipWithError("table not ready");
        return;
    }
    int64_t letti = 0;
    TransazioneC tx(db, true);
    for (auto _ : state) letti += dueRicerche ? cammina(primo, successivo, oltre) : cammina(primo, successivo);
    state.SetItemsProcessed(letti);
}

void BM_SQLite_WalkK1Equal(benchmark::State& state) { camminaUgualiSQLite(state, false); }
void BM_SQLiteTwoSearches_WalkK1Equal(benchmark::State& state) { camminaUgualiSQLite(state, true); }
BENCHMARK(BM_SQLite_WalkK1Equal)->Unit(benchmark::kMillisecond)->ArgName("records")->Arg(1000)->Arg(4000);
BENCHMARK(BM_SQLiteTwoSearches_WalkK1Equal)->Unit(benchmark::kMillisecond)->ArgName("records")->Arg(1000)->Arg(4000);

// The quick integrity check run when a company and year are opened, on a year of 10^5 journal lines.
void BM_ControllaIntegrita(benchmark::State& state) {
    QTemporaryDir cartella;
    ChiudiGestoreArchivi();
    const auto nome = NomeArchivio::diAnno(cartella.path(), QStringLiteral("2024"), QStringLiteral("AB"), QStringLiteral("mc"));
    Archivio<RecMC> mc;
    bool ok = Archivio<RecMC>::crea(nome) == 0 && mc.apri(nome) == 0;
    {
        Transazione tx;
        for (int i = 0; i < 100000 && ok; ++i) {
            const QLatin1Char zero('0');
            RecMC& r = mc.r2;
            r.dataRegistrazione = QStringLiteral("2024%1%2").arg(i % 12 + 1, 2, 10, zero).arg(i % 28 + 1, 2, 10, zero);
            r.numeroDocumento = QString::number(i / 3);
            r.dataDocumento = r.dataRegistrazione;
            r.conto = QStringLiteral("%1").arg(i % 400 + 50, 5, 10, zero);
            r.importoDare = i % 2 ? 1234.56 : 0;
            r.importoAvere = i % 2 ? 0 : 1234.56;
            r.numeroRegistrazione = QString::number(i / 3 * 3 + 1);
            r.descrizione = QStringLiteral("Fattura n. %1 fornitore Rossi & figli s.r.l.").arg(i / 3);
            r.riferimentoPartita = r.conto + r.dataDocumento + r.numeroDocumento;
            r.chiaveContoData = r.conto + r.dataRegistrazione;
            r.chiaveData = r.dataRegistrazione + QStringLiteral("000001");
            r.tipoOperazione = QStringLiteral("fa");
            ok = mc.put(QStringLiteral("%1").arg(i + 1, 8, 10, zero), PutSoloInserimento) == 0;
        }
        ok = ok && tx.commit() == 0;
    }
    mc.chiudi();
    ChiudiGestoreArchivi();
    if (!ok) {
        state.SkipWithError("journal not written");
        return;
    }
    state.counters["MB"] = QFileInfo(nome.fileAmbito()).size() / 1e6;
    for (auto _ : state)
        if (ControllaIntegrita(nome.fileAmbito()) != 0) {
            state.SkipWithError("check failed");
            break;
        }
}
BENCHMARK(BM_ControllaIntegrita)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
