// The posting engine against plain SQLite.
//
// BM_ScriviRegistrazione saves, through ScriviRegistrazione, a sales invoice of a customer without payment
// condition with two rows on one revenue account under two VAT codes: three journal lines (customer, revenue,
// VAT), each posted into its account, conto and mastro, two sales-register rows and two rows as typed, with
// the counters they take, in one transaction over the installation and the company-year files.
// BM_SQLite_Righe inserts the same seven rows (three journal lines, two register rows, two typed rows) into
// tables of the same columns and keys in one plain SQLite transaction; BM_SQLite_ScriviRegistrazione, its
// twin, also makes the nine account rewrites (three accounts, each with its conto and mastro: each read for
// its totals, its mastro and conto, then rewritten, in a chart table of the archive's columns and key
// indexes) and the five counter rewrites the engine makes (the line counter once, the register's and the
// typed rows' per row). Both
// SQLite sides use one file with the same journal and sync settings. The engine's cost reads as the ratio of the times. Wall clock: the commits
// wait for the disk. Every benchmark counts the disk syncs per save (`syncs`: the xSync calls and the deletes
// that sync the folder, counted by a VFS wrapped around SQLite's own).
#include "archive/apertura_archivi.h"
#include "archive/installazione.h"
#include "archive/sessione.h"
#include "common/conti/conti_predefiniti.h"
#include "common/posting/registrazione.h"
#include "common/posting/righe_iva.h"
#include "tabelle_archivio.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace {

using namespace plimo;

// A VFS that hands everything to the default one and counts the syncs.
long sincronizzazioni = 0;
sqlite3_vfs* vfsVero = nullptr;
sqlite3_vfs vfsContato;
sqlite3_io_methods metodiContati;

struct FileContato {
    sqlite3_file base;
    sqlite3_file* vero;
};
sqlite3_file* vero(sqlite3_file* f) { return reinterpret_cast<FileContato*>(f)->vero; }

int apriContato(sqlite3_vfs*, const char* nome, sqlite3_file* file, int flags, int* uscita) {
    auto* f = reinterpret_cast<FileContato*>(file);
    f->vero = reinterpret_cast<sqlite3_file*>(f + 1);
    const int rc = vfsVero->xOpen(vfsVero, nome, f->vero, flags, uscita);
    if (f->vero->pMethods) metodiContati.iVersion = f->vero->pMethods->iVersion;
    f->base.pMethods = f->vero->pMethods ? &metodiContati : nullptr;
    return rc;
}

void registraVfsContato() {
    if (vfsVero) return;
    vfsVero = sqlite3_vfs_find(nullptr);
    vfsContato = *vfsVero;
    vfsContato.zName = "contato";
    vfsContato.szOsFile = static_cast<int>(sizeof(FileContato)) + vfsVero->szOsFile;
    vfsContato.xOpen = apriContato;
    vfsContato.xDelete = [](sqlite3_vfs*, const char* nome, int sincronizza) {
        if (sincronizza) ++sincronizzazioni;
        return vfsVero->xDelete(vfsVero, nome, sincronizza);
    };
    auto& m = metodiContati;
    m.xClose = [](sqlite3_file* f) { return vero(f)->pMethods->xClose(vero(f)); };
    m.xRead = [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return vero(f)->pMethods->xRead(vero(f), b, n, o); };
    m.xWrite = [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
        return vero(f)->pMethods->xWrite(vero(f), b, n, o);
    };
    m.xTruncate = [](sqlite3_file* f, sqlite3_int64 n) { return vero(f)->pMethods->xTruncate(vero(f), n); };
    m.xSync = [](sqlite3_file* f, int flags) {
        ++sincronizzazioni;
        return vero(f)->pMethods->xSync(vero(f), flags);
    };
    m.xFileSize = [](sqlite3_file* f, sqlite3_int64* n) { return vero(f)->pMethods->xFileSize(vero(f), n); };
    m.xLock = [](sqlite3_file* f, int l) { return vero(f)->pMethods->xLock(vero(f), l); };
    m.xUnlock = [](sqlite3_file* f, int l) { return vero(f)->pMethods->xUnlock(vero(f), l); };
    m.xCheckReservedLock = [](sqlite3_file* f, int* r) { return vero(f)->pMethods->xCheckReservedLock(vero(f), r); };
    m.xFileControl = [](sqlite3_file* f, int op, void* a) { return vero(f)->pMethods->xFileControl(vero(f), op, a); };
    m.xSectorSize = [](sqlite3_file* f) { return vero(f)->pMethods->xSectorSize(vero(f)); };
    m.xDeviceCharacteristics = [](sqlite3_file* f) { return vero(f)->pMethods->xDeviceCharacteristics(vero(f)); };
    m.xShmMap = [](sqlite3_file* f, int i, int n, int b, void volatile** p) {
        return vero(f)->pMethods->xShmMap(vero(f), i, n, b, p);
    };
    m.xShmLock = [](sqlite3_file* f, int o, int n, int fl) { return vero(f)->pMethods->xShmLock(vero(f), o, n, fl); };
    m.xShmBarrier = [](sqlite3_file* f) { vero(f)->pMethods->xShmBarrier(vero(f)); };
    m.xShmUnmap = [](sqlite3_file* f, int d) { return vero(f)->pMethods->xShmUnmap(vero(f), d); };
    m.xFetch = [](sqlite3_file* f, sqlite3_int64 o, int n, void** p) { return vero(f)->pMethods->xFetch(vero(f), o, n, p); };
    m.xUnfetch = [](sqlite3_file* f, sqlite3_int64 o, void* p) { return vero(f)->pMethods->xUnfetch(vero(f), o, p); };
    sqlite3_vfs_register(&vfsContato, 1);
}

// Counts the syncs of the timed loop, reported per save.
struct ContaSincronizzazioni {
    benchmark::State& state;
    long inizio;
    explicit ContaSincronizzazioni(benchmark::State& s) : state(s), inizio((registraVfsContato(), sincronizzazioni)) {}
    ~ContaSincronizzazioni() {
        if (state.iterations() > 0)
            state.counters["syncs"] = static_cast<double>(sincronizzazioni - inizio) / static_cast<double>(state.iterations());
    }
};

const QString Cliente = QStringLiteral("00051");
const QString Ricavi = QStringLiteral("00052");

// A data folder with company AB, year 2024: its archives, the predefined chart, a customer and a revenue
// account, and the counters.
bool preparaAzienda(const QTemporaryDir& cartella) {
    azzeraSessione();
    const QString percorso = cartella.path() + u'/';
    if (InstallaCartellaDati(percorso) != 0) return false;
    Sessione& s = sessione();
    s.cartellaDati = percorso;
    s.codiceAzienda = QStringLiteral("AB");
    s.annoContabile = QStringLiteral("2024");
    s.dataOdierna = QStringLiteral("15/03/2024");
    auto crea = [](auto& archivio) {
        using R = std::remove_reference_t<decltype(archivio.r)>;
        return Archivio<R>::crea(NomeDiArchivio(Ambito::AnnoAzienda, QLatin1String(R::tag))) == 0;
    };
    if (!crea(s.pc) || !crea(s.pr) || !crea(s.mc) || !crea(s.tt) || !crea(s.iv)) return false;
    if (s.pc.apri(NomeDiArchivio(Ambito::AnnoAzienda, "pc")) != 0) return false;
    if (s.pr.apri(NomeDiArchivio(Ambito::AnnoAzienda, "pr")) != 0) return false;
    (void)ApriCIVA();  // a failure shows in the first read
    if (CreaContiPredefiniti() != 0) return false;
    auto conto = [&](const QString& numero, const char* descrizione, const char* tipo, const char* mastro, const char* padre) {
        RecPC c;
        c.descrizione = QLatin1String(descrizione);
        c.tipoConto = QLatin1String(tipo);
        c.codiceMastro = QLatin1String(mastro);
        c.codiceConto = QLatin1String(padre);
        s.pc.r2 = c;
        return s.pc.put(numero, PutSoloInserimento) == 0;
    };
    if (!conto(Cliente, "Rossi Mario", "c", "00001", "00005") || !conto(Ricavi, "Vendite merci", "s", "00003", "00009"))
        return false;
    for (const char* nome : {"mc", "iv", "dati"}) {
        s.pr.r2 = RecPR{};
        if (s.pr.put(QLatin1String(nome), PutInserisciOSostituisci) != 0) return false;
    }
    return true;
}

Registrazione fattura(int numero) {
    Registrazione r;
    r.tipoOperazione = QStringLiteral("fv");
    r.dataRegistrazione = QStringLiteral("15/03/2024");
    r.numeroDocumento = QString::number(numero % 99999 + 1);
    r.registroIva = QString::number(numero / 99999 % 9 + 1);
    r.descrizione = QStringLiteral("Fattura vendita");
    r.conto = Cliente;
    RigaGriglia a, b;
    a.conto = b.conto = Ricavi;
    a.codiceIva = QStringLiteral("22");
    a.imponibile = Importo::daCentesimi(100000);
    a.imposta = Importo::daCentesimi(22000);
    b.codiceIva = QStringLiteral("10");
    b.imponibile = Importo::daCentesimi(50000);
    b.imposta = Importo::daCentesimi(5000);
    a.colonne = {Ricavi, "1000,00", "22", "220,00"};
    b.colonne = {Ricavi, "500,00", "10", "50,00"};
    r.righe = {a, b};
    r.totale = Importo::daCentesimi(177000);
    return r;
}

void BM_ScriviRegistrazione(benchmark::State& state) {
    registraVfsContato();
    QTemporaryDir cartella;
    if (!preparaAzienda(cartella)) {
        state.SkipWithError("company not prepared");
        return;
    }
    int numero = 0;
    ContaSincronizzazioni conta(state);
    for (auto _ : state) {
        state.PauseTiming();
        const Registrazione r = fattura(numero++);
        state.ResumeTiming();
        if (ScriviRegistrazione(r).esito != EsitoScrittura::Registrata) {
            state.SkipWithError("registration not written");
            break;
        }
    }
    azzeraSessione();
}
BENCHMARK(BM_ScriviRegistrazione)->Unit(benchmark::kMillisecond)->UseRealTime();

// Plain SQLite: tables with the columns of the journal, the sales register, the rows as typed, the chart's
// totals and the counters, in one file.
struct Connessione {
    sqlite3* db = nullptr;
    explicit Connessione(const QString& file) {
        sqlite3_open(file.toUtf8().constData(), &db);
        esegui("PRAGMA journal_mode=DELETE");
        esegui("PRAGMA synchronous=EXTRA");
        esegui("CREATE TABLE mc(nome TEXT PRIMARY KEY, dataRegistrazione, numeroDocumento, dataDocumento, protocollo, "
               "conto, importoDare REAL, importoAvere REAL, numeroRegistrazione, descrizione, riferimentoPartita, "
               "chiaveContoData, chiaveData, tipoOperazione, registroIva, origine INTEGER, riservato16)");
        // The keys the archives keep (the journal's dates, registration, open-item reference, account and
        // date keys; the register's document, account and register-number keys), as the engine's rows carry.
        esegui("CREATE INDEX mc1 ON mc(dataRegistrazione)");
        esegui("CREATE INDEX mc8 ON mc(numeroRegistrazione)");
        esegui("CREATE INDEX mc10 ON mc(riferimentoPartita)");
        esegui("CREATE INDEX mc11 ON mc(chiaveContoData)");
        esegui("CREATE INDEX mc12 ON mc(chiaveData)");
        esegui("CREATE TABLE iv(nome TEXT PRIMARY KEY, mese, numeroDocumento, dataDocumento, conto, imponibile REAL, "
               "codiceIva, aliquota, imposta REAL, registro, chiaveRegistroNumero, dataRegistrazione)");
        esegui("CREATE INDEX iv2 ON iv(numeroDocumento)");
        esegui("CREATE INDEX iv4 ON iv(conto)");
        esegui("CREATE INDEX iv10 ON iv(chiaveRegistroNumero)");
        esegui("CREATE TABLE tt(nome TEXT PRIMARY KEY, numeroRegistrazione, colonna1, colonna2, colonna3, colonna4)");
        esegui("CREATE INDEX tt1 ON tt(numeroRegistrazione)");
        for (const auto& sql : bench::TabellaPiano()) esegui(sql);
        esegui("CREATE TABLE pr(nome TEXT PRIMARY KEY, valore INTEGER)");
        // The accounts with their mastro and conto (a mastro holds its own number, a conto its mastro's and its own).
        const char* piano[][3] = {{"00051", "00001", "00005"}, {"00052", "00003", "00009"}, {"00012", "00002", "00008"},
                                  {"00001", "00001", ""},      {"00005", "00001", "00005"}, {"00003", "00003", ""},
                                  {"00009", "00003", "00009"}, {"00002", "00002", ""},      {"00008", "00002", "00008"}};
        for (const auto& v : piano)
            esegui(std::string("INSERT INTO pc(nome, descrizione, k1, tipoConto, k7, codiceMastro, codiceConto, "
                               "codiceCompleto, k18) VALUES('") + v[0] + "', 'Conto " + v[0] + "', 'CONTO " + v[0] +
                   "', 's', 'S', '" + v[1] + "', '" + v[2] + "', '" + v[1] + v[2] + v[0] + "', '" + v[1] + v[2] + v[0] + "')");
        for (const char* c : {"mc", "iv", "dati"}) esegui(std::string("INSERT INTO pr VALUES('") + c + "', 0)");
    }
    ~Connessione() { sqlite3_close(db); }
    bool esegui(const std::string& sql) { return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK; }
};

void sqliteRegistrazione(benchmark::State& state, bool totali) {
    registraVfsContato();
    QTemporaryDir cartella;
    Connessione c(cartella.filePath(QStringLiteral("semplice.db")));
    sqlite3_stmt *mc = nullptr, *iv = nullptr, *tt = nullptr, *pc = nullptr, *pr = nullptr, *pr3 = nullptr;
    sqlite3_prepare_v2(c.db, "INSERT INTO mc VALUES(?1,'20240315','000001','20240315','',?2,?3,?4,?5,'Fattura vendita',"
                             "?6,?7,'20240315000001','fv','1',0,'')", -1, &mc, nullptr);
    sqlite3_prepare_v2(c.db, "INSERT INTO iv VALUES(?1,'03','00001','15/03/2024','00051',?2,?3,?4,?5,'1','100001',"
                             "'15/03/2024')", -1, &iv, nullptr);
    sqlite3_prepare_v2(c.db, "INSERT INTO tt VALUES(?1,?2,'00052',?3,?4,?5)", -1, &tt, nullptr);
    sqlite3_stmt* pcLetto = nullptr;
    sqlite3_prepare_v2(c.db, "SELECT saldoIniziale, progressivoDare, progressivoAvere, codiceMastro, codiceConto FROM pc "
                             "WHERE nome = ?1", -1, &pcLetto, nullptr);
    sqlite3_prepare_v2(c.db, "UPDATE pc SET progressivoDare = ?2, progressivoAvere = ?3, saldoFinale = ?4 WHERE nome = ?1",
                       -1, &pc, nullptr);
    sqlite3_prepare_v2(c.db, "UPDATE pr SET valore = valore + 1 WHERE nome = ?1", -1, &pr, nullptr);
    sqlite3_prepare_v2(c.db, "UPDATE pr SET valore = valore + 3 WHERE nome = ?1", -1, &pr3, nullptr);
    auto passo = [](sqlite3_stmt* st) {
        const bool ok = sqlite3_step(st) == SQLITE_DONE;
        sqlite3_reset(st);
        return ok;
    };
    auto testo = [](sqlite3_stmt* st, int i, const std::string& t) { sqlite3_bind_text(st, i, t.c_str(), -1, SQLITE_TRANSIENT); };
    int riga = 0, registrazione = 0;
    struct Linea {
        const char* conto;
        double dare, avere;
    };
    const Linea linee[] = {{"00051", 1770, 0}, {"00052", 0, 1500}, {"00012", 0, 270}};
    ContaSincronizzazioni conta(state);
    for (auto _ : state) {
        bool ok = c.esegui("BEGIN IMMEDIATE");
        const std::string numero = std::to_string(++registrazione * 3);
        for (const auto& l : linee) {
            const std::string nome = std::to_string(++riga);
            testo(mc, 1, nome);
            testo(mc, 2, l.conto);
            sqlite3_bind_double(mc, 3, l.dare);
            sqlite3_bind_double(mc, 4, l.avere);
            testo(mc, 5, numero);
            testo(mc, 6, std::string(l.conto) + "20240315000001");
            testo(mc, 7, std::string(l.conto) + "20240315");
            ok = ok && passo(mc);
            if (totali) {
                // The account read for its totals and its mastro and conto, then each of the three rewritten.
                std::vector<std::string> conti{l.conto};
                for (size_t k = 0; ok && k < conti.size(); ++k) {
                    testo(pcLetto, 1, conti[k]);
                    ok = sqlite3_step(pcLetto) == SQLITE_ROW;
                    if (!ok) break;
                    const double iniziale = sqlite3_column_double(pcLetto, 0);
                    const double dare = sqlite3_column_double(pcLetto, 1) + l.dare;
                    const double avere = sqlite3_column_double(pcLetto, 2) + l.avere;
                    if (k == 0)
                        for (int p = 3; p <= 4; ++p)
                            conti.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(pcLetto, p)));
                    sqlite3_reset(pcLetto);
                    testo(pc, 1, conti[k]);
                    sqlite3_bind_double(pc, 2, dare);
                    sqlite3_bind_double(pc, 3, avere);
                    sqlite3_bind_double(pc, 4, iniziale + dare - avere);
                    ok = ok && passo(pc);
                }
            }
        }
        // The line counter once per save, raised by the three lines.
        if (totali) ok = ok && (testo(pr3, 1, "mc"), passo(pr3));
        for (int i = 0; i < 2; ++i) {
            std::string nome(1, ' ');
            nome += std::to_string(registrazione * 2 + i);
            testo(iv, 1, nome);
            sqlite3_bind_double(iv, 2, i ? 500 : 1000);
            testo(iv, 3, i ? "10" : "22");
            testo(iv, 4, i ? " 10" : " 22");
            sqlite3_bind_double(iv, 5, i ? 50 : 220);
            ok = ok && passo(iv);
            testo(tt, 1, nome);
            testo(tt, 2, numero);
            testo(tt, 3, i ? "500,00" : "1000,00");
            testo(tt, 4, i ? "10" : "22");
            testo(tt, 5, i ? "50,00" : "220,00");
            ok = ok && passo(tt);
            if (totali) {
                ok = ok && (testo(pr, 1, "iv"), passo(pr));
                ok = ok && (testo(pr, 1, "dati"), passo(pr));
            }
        }
        if (!ok || !c.esegui("COMMIT")) {
            state.SkipWithError("write failed");
            break;
        }
    }
    for (sqlite3_stmt* st : {mc, iv, tt, pc, pcLetto, pr, pr3}) sqlite3_finalize(st);
}

void BM_SQLite_Righe(benchmark::State& state) { sqliteRegistrazione(state, false); }
BENCHMARK(BM_SQLite_Righe)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SQLite_ScriviRegistrazione(benchmark::State& state) { sqliteRegistrazione(state, true); }
BENCHMARK(BM_SQLite_ScriviRegistrazione)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
