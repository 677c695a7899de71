// The rebuild of the chart's totals against plain SQLite doing the same work.
//
// BM_RicostruisciProgressivi rebuilds the totals of 1000 sub-accounts (under 10 mastri and 100 conti) from 10^6
// journal lines of the year through RicostruisciProgressivi: the journal read in date order, every line summed
// on its account, mastro and conto, every entry of the chart rewritten. BM_SQLite_RicostruisciProgressivi sums
// the same lines with one GROUP BY on a plain table of the journal's columns (the lines of the year of their
// registration date), adds each account's sums to its mastro and conto and rewrites every entry of a plain
// chart table, in one transaction. Wall clock, one run each: the rebuild runs seldom, its cost reads as the ratio.
// `peak_MB`: the process's peak resident memory during the timed part (the kernel's mark reset before it).
#include "accounts/ricostruzione_progressivi.h"
#include "archive/contatori.h"
#include "cartella_bench.h"

#include <benchmark/benchmark.h>
#include <fstream>
#include <map>
#include <string>

namespace {

using namespace plimo;

constexpr int Righe = 1000000;
constexpr int Sottoconti = 1000;
constexpr int Mastri = 10;
constexpr int Conti = 100;

void verifica(bool ok) {
    if (!ok) std::abort();
}

// The peak resident memory of the process from now on: the kernel's mark reset here, read by `mb` (Linux).
struct PiccoMemoria {
    PiccoMemoria() { std::ofstream("/proc/self/clear_refs") << "5"; }
    static double mb() {
        std::ifstream status("/proc/self/status");
        for (std::string riga; std::getline(status, riga);)
            if (riga.rfind("VmHWM:", 0) == 0) return std::stod(riga.substr(6)) / 1024.0;
        return 0;
    }
};

QString numeroVoce(int n) { return QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0')); }
// Mastri 00001.., conti 00101.., sub-accounts 01001..: each sub-account under conto i % 100, mastro i % 10.
QString mastroDi(int i) { return numeroVoce(1 + i % Mastri); }
QString contoDi(int i) { return numeroVoce(101 + i % Conti); }
QString sottoconto(int i) { return numeroVoce(1001 + i); }

// The line `i` of the journal: two lines per registration, a debit and a credit, spread over the year.
RecMC riga(int i) {
    RecMC r;
    const int mese = 1 + (i / 2) % 12;
    r.dataRegistrazione = QStringLiteral("2024%1%2").arg(mese, 2, 10, QLatin1Char('0')).arg(1 + i % 28, 2, 10, QLatin1Char('0'));
    r.numeroDocumento = QString::number(i / 2);
    r.dataDocumento = r.dataRegistrazione;
    r.conto = sottoconto((i * 7) % Sottoconti);
    (i % 2 == 0 ? r.importoDare : r.importoAvere) = 10 + (i / 2) % 1000 * 0.01;
    r.numeroRegistrazione = QString::number(i / 2 * 2 + 1);
    r.descrizione = QStringLiteral("Movimento");
    r.riferimentoPartita = r.conto + r.dataDocumento + r.numeroDocumento;
    r.chiaveContoData = r.conto + r.dataRegistrazione;
    r.chiaveData = r.dataRegistrazione + r.numeroDocumento;
    r.tipoOperazione = QStringLiteral("mg");
    return r;
}

void BM_RicostruisciProgressivi(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        CartellaBench cartella;
        Sessione& s = sessione();
        CartellaBench::apriAnno(s.pc, s.pr, s.mc);
        {
            Transazione tx;
            auto voce = [&](const QString& numero, const char* tipo, const QString& mastro, const QString& conto) {
                s.pc.r2 = RecPC{};
                s.pc.r2.descrizione = QStringLiteral("Voce ") + numero;
                s.pc.r2.tipoConto = QLatin1String(tipo);
                s.pc.r2.codiceMastro = mastro;
                s.pc.r2.codiceConto = conto;
                verifica(s.pc.put(numero, PutSoloInserimento) == 0);
            };
            for (int i = 0; i < Mastri; ++i) voce(numeroVoce(1 + i), "m", numeroVoce(1 + i), QString());
            for (int i = 0; i < Conti; ++i) voce(numeroVoce(101 + i), "o", mastroDi(i), numeroVoce(101 + i));
            for (int i = 0; i < Sottoconti; ++i) voce(sottoconto(i), "s", mastroDi(i), contoDi(i));
            for (int i = 0; i < Righe; ++i) {
                s.mc.r2 = riga(i);
                verifica(s.mc.put(NomeOttoCifre(i + 1), PutSoloInserimento) == 0);
            }
            s.pr.r2 = RecPR{};
            s.pr.r2.valore = Righe;
            verifica(s.pr.put(QStringLiteral("mc"), PutInserisciOSostituisci) == 0);
            verifica(tx.commit() == 0);
        }
        s.mc.chiudi();
        const PiccoMemoria picco;
        state.ResumeTiming();
        std::vector<ErroreArchivio> mancanti;
        const ErroreArchivio e = RicostruisciProgressivi(mancanti);
        state.PauseTiming();
        state.counters["peak_MB"] = PiccoMemoria::mb();
        verifica(!e && mancanti.empty());
        azzeraSessione();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RicostruisciProgressivi)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SQLite_RicostruisciProgressivi(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        CartellaBench cartella;
        sqlite3* db = cartella.apriSqliteSemplice();
        auto esegui = [&](const char* sql) { verifica(sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK); };
        auto prepara = [&](const char* sql) {
            sqlite3_stmt* st = nullptr;
            verifica(sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK);
            return st;
        };
        esegui("PRAGMA journal_mode=DELETE");
        esegui("PRAGMA synchronous=EXTRA");
        esegui("CREATE TABLE mc(nome TEXT PRIMARY KEY, dataRegistrazione, numeroDocumento, dataDocumento, protocollo, "
               "conto, importoDare REAL, importoAvere REAL, numeroRegistrazione, descrizione, riferimentoPartita, "
               "chiaveContoData, chiaveData, tipoOperazione, registroIva, origine INTEGER, riservato16)");
        esegui("CREATE INDEX mc12 ON mc(chiaveData)");
        esegui("CREATE TABLE pc(nome TEXT PRIMARY KEY, descrizione, mastro, conto, dare REAL, avere REAL, saldo REAL)");
        esegui("BEGIN");
        sqlite3_stmt* voce = prepara("INSERT INTO pc VALUES(?1, 'Voce', ?2, ?3, 0, 0, 0)");
        auto inserisciVoce = [&](const QString& numero, const QString& mastro, const QString& conto) {
            CartellaBench::testo(voce, 1, numero);
            CartellaBench::testo(voce, 2, mastro);
            CartellaBench::testo(voce, 3, conto);
            verifica(sqlite3_step(voce) == SQLITE_DONE);
            sqlite3_reset(voce);
        };
        for (int i = 0; i < Mastri; ++i) inserisciVoce(numeroVoce(1 + i), numeroVoce(1 + i), QString());
        for (int i = 0; i < Conti; ++i) inserisciVoce(numeroVoce(101 + i), mastroDi(i), numeroVoce(101 + i));
        for (int i = 0; i < Sottoconti; ++i) inserisciVoce(sottoconto(i), mastroDi(i), contoDi(i));
        sqlite3_finalize(voce);
        sqlite3_stmt* ins = prepara("INSERT INTO mc VALUES(?1,?2,?3,?4,'',?5,?6,?7,?8,?9,?10,?11,?12,'mg','',0,'')");
        for (int i = 0; i < Righe; ++i) {
            const RecMC l = riga(i);
            CartellaBench::rigaMc(ins, NomeOttoCifre(i + 1), l);
            CartellaBench::testo(ins, 10, l.riferimentoPartita);
            CartellaBench::testo(ins, 11, l.chiaveContoData);
            CartellaBench::testo(ins, 12, l.chiaveData);
            verifica(sqlite3_step(ins) == SQLITE_DONE);
            sqlite3_reset(ins);
        }
        sqlite3_finalize(ins);
        esegui("COMMIT");
        const PiccoMemoria picco;
        state.ResumeTiming();

        esegui("BEGIN");
        // The year's lines summed per account, with the account's mastro and conto.
        sqlite3_stmt* somme = prepara(
            "SELECT g.conto, p.mastro, p.conto, g.dare, g.avere FROM (SELECT conto, SUM(importoDare) AS dare, "
            "SUM(importoAvere) AS avere FROM mc WHERE dataRegistrazione >= '2024' AND dataRegistrazione < '2025' "
            "GROUP BY conto) g JOIN pc p ON p.nome = g.conto");
        std::map<std::string, std::pair<double, double>> totali;
        while (sqlite3_step(somme) == SQLITE_ROW) {
            const double dare = sqlite3_column_double(somme, 3), avere = sqlite3_column_double(somme, 4);
            std::string destinatari[3];
            for (int c = 0; c < 3; ++c) destinatari[c] = reinterpret_cast<const char*>(sqlite3_column_text(somme, c));
            for (int c = 0; c < 3; ++c) {
                if (destinatari[c].empty() || (c > 0 && destinatari[c] == destinatari[0]) ||
                    (c == 2 && destinatari[2] == destinatari[1]))
                    continue;
                auto& t = totali[destinatari[c]];
                t.first += dare;
                t.second += avere;
            }
        }
        sqlite3_finalize(somme);
        // Every entry rewritten once.
        sqlite3_stmt* voci = prepara("SELECT nome FROM pc");
        sqlite3_stmt* scrivi = prepara("UPDATE pc SET dare = ?2, avere = ?3, saldo = ?2 - ?3 WHERE nome = ?1");
        while (sqlite3_step(voci) == SQLITE_ROW) {
            const std::string nome = reinterpret_cast<const char*>(sqlite3_column_text(voci, 0));
            const auto t = totali[nome];
            sqlite3_bind_text(scrivi, 1, nome.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_double(scrivi, 2, t.first);
            sqlite3_bind_double(scrivi, 3, t.second);
            verifica(sqlite3_step(scrivi) == SQLITE_DONE);
            sqlite3_reset(scrivi);
        }
        sqlite3_finalize(voci);
        sqlite3_finalize(scrivi);
        esegui("COMMIT");
        state.PauseTiming();
        state.counters["peak_MB"] = PiccoMemoria::mb();
        sqlite3_close(db);
        azzeraSessione();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SQLite_RicostruisciProgressivi)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
