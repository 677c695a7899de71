// The ledger card over a year of 10^5 journal lines, one account holding 10^4 of them: the card's rows as
// the window lists them, the print's document for that account, and the print of every sub-account, against
// plain SQLite reading the same account's lines on the same index (account and date) and forming the same
// rows. Goal: one card under 0.2 s; the cost of the record manager as the ratio of the times.
#include "archive/apertura_archivi.h"
#include "archive/record_manager.h"
#include "archive/sessione.h"
#include "cartella_bench.h"
#include "common/report/documento_report.h"
#include "ledger/scheda_contabile.h"
#include "reports/schede/stampa_scheda.h"

#include <QDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

using namespace plimo;

// Dati loads the same lines twice, through the record manager and into a plain SQLite table, so
// both sides read equal rows. The first benchmark to call dati() pays for the load before its
// timed loop; later ones reuse it. The card benchmarks build a vector of RigaScheda and check that
// it holds 10,000 rows, while the two print benchmarks share stampa() and differ in the choice
// they pass. A failed put or commit ends the process; a wrong result marks the benchmark as
// failed.
constexpr int Righe = 100000, Conti = 200, OgniDieci = 10;
const QString Occupato = QStringLiteral("00100");  // one line in ten

QString data(int i) {
    const int giorno = i * 360 / Righe;
    return QStringLiteral("2024%1%2").arg(giorno / 30 + 1, 2, 10, QLatin1Char('0')).arg(giorno % 28 + 1, 2, 10, QLatin1Char('0'));
}
QString conto(int i) {
    return i % OgniDieci == 0 ? Occupato : QStringLiteral("%1").arg(101 + i % (Conti - 1), 5, 10, QLatin1Char('0'));
}

struct Dati : CartellaBench {
    sqlite3* db = nullptr;

    Dati() {
        Sessione& s = sessione();
        apriAnno(s.pc, s.pr, s.mc);
        db = apriSqliteSemplice();
        sqlite3_exec(db,
                     "create table mc(nome, data, documento, datadoc, protocollo, conto, dare, avere, reg, descrizione,"
                     " tipo, contodata);"
                     "create index mccontodata on mc(contodata); begin",
                     nullptr, nullptr, nullptr);
        sqlite3_stmt* mc = nullptr;
        // The parameters skip protocollo and tipo, which are literals here; number 10 is
        // contodata, the indexed key.
        sqlite3_prepare_v2(db, "insert into mc values(?, ?, ?, ?, '', ?, ?, ?, ?, ?, 'mg', ?)", -1, &mc, nullptr);
        Transazione t;
        for (int i = 100; i < 100 + Conti; ++i) {
            s.pc.r2 = RecPC{};
            s.pc.r2.descrizione = QStringLiteral("Conto numero %1").arg(i);
            s.pc.r2.tipoConto = QStringLiteral("s");
            s.pc.r2.progressivoDare = 1;
            if (s.pc.put(QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0')), PutSoloInserimento)) std::abort();
        }
        for (int i = 0; i < Righe; ++i) {
            // l is the record buffer that put writes, blanked so that an amount of the line before
            // cannot stay in this one.
            RecMC& l = s.mc.r2;
            l = RecMC{};
            l.dataRegistrazione = data(i);
            l.numeroDocumento = QString::number(i / 2);
            l.dataDocumento = l.dataRegistrazione;
            // A pair of lines carries one amount, debit on the even and credit on the odd: 2002
            // and 2003 both give 100 + 1001 % 1000 = 101.
            l.conto = conto(i);
            (i % 2 ? l.importoAvere : l.importoDare) = 100 + i / 2 % 1000;
            l.numeroRegistrazione = QString::number(i / 2 * 2 + 1);
            l.descrizione = QStringLiteral("Movimento %1").arg(i / 2);
            l.tipoOperazione = QStringLiteral("mg");
            l.chiaveData = l.dataRegistrazione + l.numeroDocumento;
            l.chiaveContoData = l.conto + l.dataRegistrazione;
            const QString nome = QStringLiteral("%1").arg(i + 1, 8, 10, QLatin1Char('0'));
            if (s.mc.put(nome, PutSoloInserimento)) std::abort();
            rigaMc(mc, nome, l);
            testo(mc, 10, l.chiaveContoData);
            sqlite3_step(mc);
            sqlite3_reset(mc);
        }
        if (t.commit()) std::abort();
        sqlite3_finalize(mc);
        sqlite3_exec(db, "commit", nullptr, nullptr, nullptr);
    }
};

Dati& dati() {
    static Dati d;
    return d;
}

void BM_RigheScheda(benchmark::State& state) {
    dati();
    for (auto _ : state) {
        std::vector<RigaScheda> righe;
        if (CaricaScheda(Occupato, QStringLiteral("20240101"), righe) || righe.size() != Righe / OgniDieci)
            state.SkipWithError("card failed");
    }
}
BENCHMARK(BM_RigheScheda)->Unit(benchmark::kMillisecond);

void BM_SQLite_RigheScheda(benchmark::State& state) {
    sqlite3* db = dati().db;
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        // The || joins before the comparisons, so the range runs from 0010020240101 to just below
        // 001009: dates start with 2 and stay under it, while account 00101 lies above. Preparing
        // inside the loop puts parsing and planning in the measured time.
        sqlite3_prepare_v2(db,
                           "select nome, data, documento, datadoc, protocollo, conto, dare, avere, reg, descrizione, "
                           "tipo from mc where contodata >= ?1 || '20240101' and contodata < ?1 || '9' "
                           "order by contodata",
                           -1, &st, nullptr);
        sqlite3_bind_text(st, 1, "00100", -1, SQLITE_STATIC);
        std::vector<RigaScheda> righe;
        while (sqlite3_step(st) == SQLITE_ROW) {
            RecMC r;
            r.dataRegistrazione = CartellaBench::colonna(st, 1);
            r.numeroDocumento = CartellaBench::colonna(st, 2);
            r.dataDocumento = CartellaBench::colonna(st, 3);
            r.protocollo = CartellaBench::colonna(st, 4);
            r.conto = CartellaBench::colonna(st, 5);
            r.importoDare = sqlite3_column_double(st, 6);
            r.importoAvere = sqlite3_column_double(st, 7);
            r.numeroRegistrazione = CartellaBench::colonna(st, 8);
            r.descrizione = CartellaBench::colonna(st, 9);
            r.tipoOperazione = CartellaBench::colonna(st, 10);
            righe.push_back(RigaDiScheda(r, CartellaBench::colonna(st, 0)));
        }
        sqlite3_finalize(st);
        if (righe.size() != Righe / OgniDieci) state.SkipWithError("card failed");
    }
}
BENCHMARK(BM_SQLite_RigheScheda)->Unit(benchmark::kMillisecond);

void stampa(benchmark::State& state, OpzioniStampaScheda::Scelta scelta) {
    dati();
    OpzioniStampaScheda o;
    o.scelta = scelta;
    o.conto = Occupato;
    o.testoDalla = QStringLiteral("01/01/2024");
    o.testoAlla = QStringLiteral("31/12/2024");
    o.data = QStringLiteral("01/01/2025");
    o.azienda = QStringLiteral("Prova srl");
    for (auto _ : state) {
        DocumentoReport doc;
        TransazioneLettura lettura;
        if (CompilaStampaScheda(doc, o).tipo != EsitoReport::Tipo::Pronto) state.SkipWithError("print failed");
        // Using the page count keeps the compiled document from being optimized away.
        benchmark::DoNotOptimize(doc.numeroPagine());
    }
}

void BM_DocumentoScheda(benchmark::State& state) { stampa(state, OpzioniStampaScheda::Scelta::Sottoconto); }
BENCHMARK(BM_DocumentoScheda)->Unit(benchmark::kMillisecond);

void BM_DocumentoSchedeSottoconti(benchmark::State& state) { stampa(state, OpzioniStampaScheda::Scelta::Sottoconti); }
BENCHMARK(BM_DocumentoSchedeSottoconti)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
