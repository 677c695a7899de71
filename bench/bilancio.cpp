// The balance sheet of a journal period: 10^5 journal lines over 1.000 sub-accounts of both natures, collected
// and laid out with their headings, against plain SQLite summing the same rows per account with one GROUP BY
// that also reads each account's chart entry (its kind, nature, full code, description and conto), as the
// layout needs. The collection's cost reads as the ratio of the times.
#include "archive/apertura_archivi.h"
#include "cartella_bench.h"
#include "archive/record_manager.h"
#include "archive/sessione.h"
#include "common/conti/conti_predefiniti.h"
#include "reports/balance/prospetto_bilancio.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

using namespace plimo;

constexpr int Righe = 100000, Conti = 1000;

QString conto(int i) { return QStringLiteral("%1").arg(100 + i % Conti, 5, 10, QLatin1Char('0')); }
// The day stops at 28, so the date exists in every month: i = 33 gives 20241006. Written year
// first, dates compare correctly as text, which the plain query's "between" needs.
QString data(int i) { return QStringLiteral("2024%1%2").arg(i % 12 + 1, 2, 10, QLatin1Char('0')).arg(i % 28 + 1, 2, 10, QLatin1Char('0')); }

// The same accounts and journal lines in the archives and in plain SQLite. The base constructor
// runs first and chooses company and year, which apriAnno needs to create the archives.
struct Dati : CartellaBench {
    sqlite3* db = nullptr;

    Dati() {
        Sessione& s = sessione();
        apriAnno(s.pc, s.mc);
        db = apriSqliteSemplice();
        // The closing "begin" holds both fills in one transaction until the "commit" below;
        // otherwise each insert would commit by itself.
        sqlite3_exec(db,
                     "create table mc(conto, data, dare, avere);"
                     "create table pc(nome primary key, tipo, natura, codicecompleto, descrizione, codiceconto); begin",
                     nullptr, nullptr, nullptr);
        sqlite3_stmt* insPc = nullptr;
        sqlite3_prepare_v2(db, "insert into pc values(?, ?, ?, ?, ?, ?)", -1, &insPc, nullptr);
        Transazione t;
        if (CreaContiPredefiniti()) std::abort();
        for (int i = 0; i < Conti; ++i) {
            // Every third account is "e", 334 of the 1.000. Account 3 gets the full code
            // 000040001000103: mastro, conto, then its own code.
            const bool economico = i % 3 == 0;
            RecPC c;
            c.descrizione = QStringLiteral("Conto %1").arg(i);
            c.tipoConto = QStringLiteral("s");
            c.natura = economico ? QStringLiteral("e") : QStringLiteral("p");
            c.codiceMastro = economico ? QStringLiteral("00004") : QStringLiteral("00001");
            c.codiceConto = economico ? QStringLiteral("00010") : QStringLiteral("00005");
            c.codiceCompleto = c.codiceMastro + c.codiceConto + conto(i);
            s.pc.r2 = c;
            if (s.pc.put(conto(i), PutSoloInserimento)) std::abort();
            // SQLite numbers parameters from 1, so n grows before each use; the list must keep the
            // column order of pc.
            int n = 0;
            for (const QString& t : {conto(i), c.tipoConto, c.natura, c.codiceCompleto, c.descrizione, c.codiceConto})
                testo(insPc, ++n, t);
            sqlite3_step(insPc);
            sqlite3_reset(insPc);
        }
        sqlite3_finalize(insPc);
        sqlite3_stmt* ins = nullptr;
        sqlite3_prepare_v2(db, "insert into mc values(?, ?, ?, ?)", -1, &ins, nullptr);
        for (int i = 0; i < Righe; ++i) {
            s.mc.r2 = RecMC{};
            s.mc.r2.conto = conto(i);
            s.mc.r2.dataRegistrazione = data(i);
            // Conti is even, so an account's 100 lines all fall on one side: 00101 gets only
            // debits, 1250 over the whole year. Both amounts are exact in binary, so sums don't
            // round.
            s.mc.r2.importoDare = i % 2 ? 12.5 : 0;
            s.mc.r2.importoAvere = i % 2 ? 0 : 7.25;
            s.mc.r2.chiaveContoData = s.mc.r2.conto + s.mc.r2.dataRegistrazione;
            if (s.mc.put(QStringLiteral("%1").arg(i + 1, 8, 10, QLatin1Char('0')), PutSoloInserimento)) std::abort();
            const QByteArray c = s.mc.r2.conto.toUtf8(), d = s.mc.r2.dataRegistrazione.toUtf8();
            sqlite3_bind_text(ins, 1, c.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(ins, 2, d.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_double(ins, 3, s.mc.r2.importoDare);
            sqlite3_bind_double(ins, 4, s.mc.r2.importoAvere);
            sqlite3_step(ins);
            sqlite3_reset(ins);
        }
        sqlite3_finalize(ins);
        if (t.commit()) std::abort();
        sqlite3_exec(db, "commit", nullptr, nullptr, nullptr);
    }
};

// Filled at the first call and shared by both benchmarks, which must therefore leave the data
// unchanged.
Dati& dati() {
    static Dati d;
    return d;
}

void BM_BilancioPeriodo(benchmark::State& state) {
    // Called before the loop, so that the filling isn't timed.
    dati();
    for (auto _ : state) {
        TransazioneLettura lettura;
        BilancioCompilato b;
        // February to November takes in 83.333 of the 100.000 lines; the plain query must keep the
        // same bounds.
        if (CompilaBilancio({FonteBilancio::Movimenti, QStringLiteral("20240201"), QStringLiteral("20241130"),
                             QStringLiteral("2024")},
                            b)
                .tipo != EsitoReport::Tipo::Pronto)
            state.SkipWithError("collection failed");
        benchmark::DoNotOptimize(b);
    }
}
BENCHMARK(BM_BilancioPeriodo)->Unit(benchmark::kMillisecond);

void BM_SQLite_BilancioPeriodo(benchmark::State& state) {
    sqlite3* db = dati().db;
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        // Preparing is timed too. total() gives 0.0 where sum() would give null, and the left join
        // keeps an account that has no chart entry.
        sqlite3_prepare_v2(db,
                           "select g.conto, g.saldo, tipo, natura, codicecompleto, descrizione, codiceconto from "
                           "(select conto, total(dare) - total(avere) saldo from mc where data between '20240201' "
                           "and '20241130' and substr(data, 1, 4) = '2024' group by conto) g "
                           "left join pc on pc.nome = g.conto order by codicecompleto",
                           -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW) {
            benchmark::DoNotOptimize(sqlite3_column_double(st, 1));
            // Columns 2 to 6 are the chart entry; reading them as strings counts the cost of
            // fetching the text.
            for (int c = 2; c < 7; ++c) benchmark::DoNotOptimize(CartellaBench::colonna(st, c));
        }
        sqlite3_finalize(st);
    }
}
BENCHMARK(BM_SQLite_BilancioPeriodo)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
