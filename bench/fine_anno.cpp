// The year-end procedures against plain SQLite doing the same reads and inserts.
//
// BM_TrasferisciPartite carries 10^5 journal lines of the previous year (every open-item reference one invoice
// and a part payment of a customer, so every line is carried) through TrasferisciPartiteAperte;
// BM_SQLite_TrasferisciPartite reads the same lines in reference order from a plain table, looks each account's
// kind up and inserts them under new numbers, with the counter rewritten per line, in one transaction.
// BM_ChiusuraEconomici closes 10^4 income-statement accounts through EseguiChiusura (two journal lines per
// account against one transit account, the totals written once per record: each account, the transit
// account, their conto and mastro, the line counter read and written once); BM_SQLite_ChiusuraEconomici walks
// the same accounts by description, inserts the same lines and makes the same account and counter rewrites. Wall clock, one run
// each: the procedures run once a year, their cost reads as the ratio of the times.
#include "archive/apertura_archivi.h"
#include "archive/installazione.h"
#include "archive/sessione.h"
#include "base/domande.h"
#include "base/servizi.h"
#include "companies/nuova_azienda.h"
#include "yearend/chiusura_conti.h"
#include "yearend/trasferimento_partite.h"
#include "tabelle_archivio.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <cstdlib>
#include <string>

namespace {

using namespace plimo;

constexpr int Righe = 100000;
constexpr int Conti = 10000;
constexpr int Clienti = 100;

// Answers Yes to every question, shows nothing.
class ServiziBench : public Servizi {
public:
    int messaggio(const QString&, int tipo, const QString&) override { return tipo == 292 || tipo == 36 ? 6 : 1; }
    void beep() override {}
    void puntatoreAttesa(bool) override {}
    QString scegliFileDaAprire(const QString&, const QString&, const QString&) override { return {}; }
    QString scegliFileDaSalvare(const QString&, const QString&, const QString&) override { return {}; }
    QString scegliCartella(const QString&, const QString&) override { return {}; }
    QString scegliStampante(const QString&) override { return {}; }
    QString chiediTesto(const QString&, const QString&, const QString&, bool& confermato) override {
        confermato = false;
        return {};
    }
    bool avviaProgramma(const QString&, const QStringList&) override { return false; }
    bool apriDocumento(const QString&) override { return false; }
};

void verifica(bool ok) {
    if (!ok) std::abort();
}

// Company AB with the years 2023 and 2024 made as a new company's; `anno` chosen.
struct Azienda {
    QTemporaryDir dir;
    ServiziBench servizi;

    Azienda() {
        impostaServizi(&servizi);
        Sessione& s = sessione();
        s.cartellaDati = dir.path() + QStringLiteral("/");
        s.codiceAzienda = QStringLiteral("AB");
        verifica(InstallaCartellaDati(s.cartellaDati) == 0);
        for (const char* anno : {"2023", "2024"}) verifica(CreaArchiviAzienda(s.cartellaDati, "AB", anno) == 0);
    }
    ~Azienda() {
        azzeraSessione();
        impostaServizi(nullptr);
    }

    static void scegli(const QString& anno) {
        Sessione& s = sessione();
        for (auto* a : {&s.pc.h, &s.pr.h, &s.ct.h})
            if (*a) VmxClose(*a), *a = 0;
        s.annoContabile = anno;
        s.dataOdierna = QStringLiteral("31/12/") + anno;
        s.mascheraDataAnno = QStringLiteral("__/__/") + anno;
        verifica(s.pc.apri(NomeDiArchivio(Ambito::AnnoAzienda, "pc")) == 0);
        verifica(s.pr.apri(NomeDiArchivio(Ambito::AnnoAzienda, "pr")) == 0);
        verifica(s.ct.apri(NomeDiArchivio(Ambito::AnnoAzienda, "ct")) == 0);
    }

    // Sub-accounts of kind `tipo` and nature `natura` under the predefined mastro and conto, with a balance.
    static void conti(int quanti, const char* tipo, const char* natura, const char* mastro, const char* conto) {
        Transazione tx;
        for (int i = 0; i < quanti; ++i) {
            RecPC& c = sessione().pc.r2;
            c = RecPC{};
            const QString numero = QStringLiteral("%1").arg(100 + i, 5, 10, QLatin1Char('0'));
            c.descrizione = QStringLiteral("Conto %1").arg(i, 6, 10, QLatin1Char('0'));
            c.tipoConto = QLatin1String(tipo);
            c.natura = QLatin1String(natura);
            c.codiceMastro = QLatin1String(mastro);
            c.codiceConto = QLatin1String(conto);
            c.saldoFinale = c.progressivoDare = 10 + i % 97;
            verifica(sessione().pc.put(numero, PutSoloInserimento) == 0);
        }
        verifica(tx.commit() == 0);
    }
};

void BM_TrasferisciPartite(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Azienda azienda;
        Azienda::scegli(QStringLiteral("2023"));
        Azienda::conti(Clienti, "c", "p", "00001", "00005");
        (void)ApriMC();  // a failure shows in the first read
        {
            Transazione tx;
            RecMC& r = sessione().mc.r2;
            for (int i = 0; i < Righe; ++i) {
                r = RecMC{};
                r.conto = QStringLiteral("%1").arg(100 + (i / 2) % Clienti, 5, 10, QLatin1Char('0'));
                r.dataRegistrazione = QStringLiteral("20230301");
                (i % 2 == 0 ? r.importoDare : r.importoAvere) = i % 2 == 0 ? 100 : 40;
                r.riferimentoPartita = r.conto + QStringLiteral("20230301%1").arg(i / 2, 6, 10, QLatin1Char('0'));
                verifica(sessione().mc.put(QStringLiteral("%1").arg(i + 1, 8, 10, QLatin1Char('0')), PutSoloInserimento) == 0);
            }
            verifica(tx.commit() == 0);
        }
        ChiudiMC();
        Azienda::scegli(QStringLiteral("2024"));
        Azienda::conti(Clienti, "c", "p", "00001", "00005");
        state.ResumeTiming();
        // The transfer's confirmation is answered Yes, as the window would after asking.
        Domande domande;
        RisultatoTrasferimento r = TrasferisciPartiteAperte(domande);
        if (domande.inSospeso()) {
            domande.rispondi(true);
            domande.ricomincia();
            r = TrasferisciPartiteAperte(domande);
        }
        state.PauseTiming();
        verifica(r.esito == EsitoTrasferimento::Trasferite && r.righe == Righe);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TrasferisciPartite)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ChiusuraEconomici(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Azienda azienda;
        Azienda::scegli(QStringLiteral("2023"));
        Azienda::conti(Conti, "s", "e", "00004", "00010");
        state.ResumeTiming();
        const RisultatoChiusura r = EseguiChiusura(
            TipoChiusura::Economici, {QStringLiteral("31/12/2023"), QString(), QStringLiteral("Conto 000000")});
        state.PauseTiming();
        verifica(r.esito == EsitoChiusura::Registrata && r.conti == Conti);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ChiusuraEconomici)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Plain SQLite: one file, the same journal and sync settings as the record manager (rollback journal), the
// journal tables with the keys of the archive, the chart as the archive keeps it.
struct Sqlite {
    QTemporaryDir dir;
    sqlite3* db = nullptr;
    Sqlite() {
        verifica(sqlite3_open((dir.path() + QStringLiteral("/prova.db")).toUtf8().constData(), &db) == SQLITE_OK);
        esegui("PRAGMA journal_mode=DELETE");
        esegui("PRAGMA synchronous=EXTRA");
        for (const auto& sql : bench::TabellaPiano()) esegui(sql);
        for (const char* t : {"mc", "mc2"}) {
            esegui(std::string("CREATE TABLE ") + t + "(nome TEXT PRIMARY KEY, data TEXT, doc TEXT, datadoc TEXT, prot TEXT,"
                   " conto TEXT, dare REAL, avere REAL, reg TEXT, descrizione TEXT, rif TEXT, k11 TEXT, k12 TEXT, tipo TEXT,"
                   " iva TEXT, origine INTEGER, c16 TEXT)");
            // The journal's keys as the archive keeps them: date, registration, open-item reference, account and
            // date, date key.
            for (const char* k : {"data", "reg", "rif", "k11", "k12"})
                esegui(std::string("CREATE INDEX ") + t + "_" + k + " ON " + t + "(" + k + ")");
        }
        esegui("CREATE TABLE pr(nome TEXT PRIMARY KEY, valore INTEGER)");
        esegui("INSERT INTO pr VALUES('mc', 0)");
    }
    ~Sqlite() { sqlite3_close(db); }
    void esegui(const std::string& sql) { verifica(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK); }
    sqlite3_stmt* prepara(const char* sql) {
        sqlite3_stmt* st = nullptr;
        verifica(sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK);
        return st;
    }
    void conti(int quanti, const char* tipo, const char* natura) {
        esegui("BEGIN");
        sqlite3_stmt* st = prepara("INSERT INTO pc(nome, descrizione, k1, tipoConto, natura, codiceMastro, codiceConto, "
                                   "progressivoDare, saldoFinale) VALUES(?1, ?2, upper(?2), ?3, ?4, '00004', '00010', ?5, ?5)");
        for (int i = 0; i < quanti; ++i) {
            sqlite3_bind_text(st, 1, QString::number(100 + i).rightJustified(5, u'0').toUtf8().constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 2, QStringLiteral("Conto %1").arg(i, 6, 10, QLatin1Char('0')).toUtf8().constData(), -1,
                              SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 3, tipo, -1, SQLITE_STATIC);
            sqlite3_bind_text(st, 4, natura, -1, SQLITE_STATIC);
            sqlite3_bind_double(st, 5, 10 + i % 97);
            verifica(sqlite3_step(st) == SQLITE_DONE);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        esegui("COMMIT");
    }
    // The next number of counter "mc", raised and written.
    static int prossimo(sqlite3_stmt* contatore) {
        verifica(sqlite3_step(contatore) == SQLITE_ROW);
        const int n = sqlite3_column_int(contatore, 0);
        sqlite3_reset(contatore);
        return n;
    }
    // One journal line under the number `n`.
    void riga(int n, sqlite3_stmt* inserisci, const char* conto, double dare, double avere, const char* rif) {
        sqlite3_bind_text(inserisci, 1, QString::number(n).rightJustified(8, u'0').toUtf8().constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(inserisci, 2, conto, -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(inserisci, 3, dare);
        sqlite3_bind_double(inserisci, 4, avere);
        sqlite3_bind_text(inserisci, 5, rif, -1, SQLITE_TRANSIENT);
        verifica(sqlite3_step(inserisci) == SQLITE_DONE);
        sqlite3_reset(inserisci);
    }
};

const char* ContatoreSql = "UPDATE pr SET valore = valore + 1 WHERE nome = 'mc' RETURNING valore";
const char* RigaSql = "INSERT INTO mc2 VALUES(?1, '20231231', '', '20231231', '', ?2, ?3, ?4, ?1, 'x', ?5, "
                      "?2 || '20231231', '20231231', 'ce', '', 0, '')";

void BM_SQLite_TrasferisciPartite(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Sqlite q;
        q.conti(Clienti, "c", "p");
        q.esegui("BEGIN");
        sqlite3_stmt* st = q.prepara("INSERT INTO mc(nome, conto, dare, avere, rif) VALUES(?1, ?2, ?3, ?4, ?5)");
        for (int i = 0; i < Righe; ++i) {
            const QString conto = QString::number(100 + (i / 2) % Clienti).rightJustified(5, u'0');
            sqlite3_bind_text(st, 1, QString::number(i + 1).rightJustified(8, u'0').toUtf8().constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 2, conto.toUtf8().constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_double(st, 3, i % 2 == 0 ? 100 : 0);
            sqlite3_bind_double(st, 4, i % 2 == 0 ? 0 : 40);
            sqlite3_bind_text(st, 5, (conto + QStringLiteral("20230301%1").arg(i / 2, 6, 10, QLatin1Char('0'))).toUtf8().constData(),
                              -1, SQLITE_TRANSIENT);
            verifica(sqlite3_step(st) == SQLITE_DONE);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        q.esegui("COMMIT");
        state.ResumeTiming();
        q.esegui("BEGIN");
        sqlite3_stmt* leggi = q.prepara("SELECT conto, dare, avere, rif FROM mc WHERE rif >= '0' ORDER BY rif");
        sqlite3_stmt* tipo = q.prepara("SELECT tipoConto FROM pc WHERE nome = ?1");
        sqlite3_stmt* contatore = q.prepara(ContatoreSql);
        sqlite3_stmt* inserisci = q.prepara(RigaSql);
        while (sqlite3_step(leggi) == SQLITE_ROW) {
            const std::string conto = reinterpret_cast<const char*>(sqlite3_column_text(leggi, 0));
            sqlite3_bind_text(tipo, 1, conto.c_str(), -1, SQLITE_TRANSIENT);
            verifica(sqlite3_step(tipo) == SQLITE_ROW);
            sqlite3_reset(tipo);
            q.riga(Sqlite::prossimo(contatore), inserisci, conto.c_str(), sqlite3_column_double(leggi, 1),
                   sqlite3_column_double(leggi, 2), reinterpret_cast<const char*>(sqlite3_column_text(leggi, 3)));
        }
        for (sqlite3_stmt* s : {leggi, tipo, contatore, inserisci}) sqlite3_finalize(s);
        q.esegui("COMMIT");
    }
}
BENCHMARK(BM_SQLite_TrasferisciPartite)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SQLite_ChiusuraEconomici(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Sqlite q;
        q.conti(Conti, "s", "e");
        state.ResumeTiming();
        q.esegui("BEGIN");
        sqlite3_stmt* leggi = q.prepara("SELECT nome, saldoFinale FROM pc WHERE natura = 'e' ORDER BY k1");
        sqlite3_stmt* contatore = q.prepara("SELECT valore FROM pr WHERE nome = 'mc'");
        sqlite3_stmt* scriviContatore = q.prepara("UPDATE pr SET valore = ?1 WHERE nome = 'mc'");
        sqlite3_stmt* inserisci = q.prepara(RigaSql);
        sqlite3_stmt* totali = q.prepara("UPDATE pc SET progressivoDare = progressivoDare + ?2, progressivoAvere = "
                                          "progressivoAvere + ?3, saldoFinale = saldoFinale + ?2 - ?3 WHERE nome = ?1");
        auto posta = [&](const std::string& conto, double dare, double avere) {
            sqlite3_bind_text(totali, 1, conto.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_double(totali, 2, dare);
            sqlite3_bind_double(totali, 3, avere);
            verifica(sqlite3_step(totali) == SQLITE_DONE);
            sqlite3_reset(totali);
        };
        std::vector<std::pair<std::string, double>> voci;
        while (sqlite3_step(leggi) == SQLITE_ROW)
            voci.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(leggi, 0)), sqlite3_column_double(leggi, 1));
        // Every account's line and the transit account's, then the totals once per record: each account
        // (the transit account, one of them, with its own line's amount and the whole transit), the mastro and
        // the conto with what their lines took on either side.
        double transito = 0;
        verifica(sqlite3_step(contatore) == SQLITE_ROW);
        int n = sqlite3_column_int(contatore, 0);
        for (const auto& [conto, saldo] : voci) {
            q.riga(++n, inserisci, conto.c_str(), 0, saldo, "");
            q.riga(++n, inserisci, "00100", saldo, 0, "00100");
            transito += saldo;
        }
        sqlite3_bind_int(scriviContatore, 1, n);
        verifica(sqlite3_step(scriviContatore) == SQLITE_DONE);
        for (const auto& [conto, saldo] : voci) posta(conto, conto == "00100" ? transito : 0, saldo);
        for (const char* padre : {"00004", "00010"}) posta(padre, transito, transito);
        for (sqlite3_stmt* s : {leggi, contatore, scriviContatore, inserisci, totali}) sqlite3_finalize(s);
        q.esegui("COMMIT");
    }
}
BENCHMARK(BM_SQLite_ChiusuraEconomici)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
