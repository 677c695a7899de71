// The custom balance sheet over 10^5 journal lines and 1.000 sub-accounts: a schema of 200 rows, each adding
// five sub-accounts, with rows on conti and mastri and formula rows, evaluated from the journal with the
// totals kept in memory; against plain SQLite summing the same rows per account, per conto and per mastro in
// one query. The evaluation's cost reads as the ratio of the times.
#include "archive/apertura_archivi.h"
#include "archive/record_manager.h"
#include "archive/sessione.h"
#include "cartella_bench.h"
#include "common/conti/conti_predefiniti.h"
#include "reports/schema/archivio_schemi.h"
#include "reports/schema/valutazione_schema.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

using namespace plimo;

// Dati writes 1,000 sub-accounts and the journal lines to both stores, then saves a schema named
// Bench that the timed evaluation finds by that name. conto(), data(), contoDi() and mastroDi()
// derive their values from the line or account index, so the two sides hold equal data and
// repeated runs sum the same amounts. The load happens once, on the first call of dati(), outside
// the timed loops. Both benchmarks then read February to November 2024, which leaves 83,333 of the
// lines.
constexpr int Righe = 100000, Conti = 1000, RigheSchemaBench = 200;

// Numbers run from 00100 to 01099 and repeat every 1,000 lines, so each account gets 100 lines.
// They start above the codes 00001 to 00010 used below for conti and mastri.
QString conto(int i) { return QStringLiteral("%1").arg(100 + i % Conti, 5, 10, QLatin1Char('0')); }
QString data(int i) {
    return QStringLiteral("2024%1%2").arg(i % 12 + 1, 2, 10, QLatin1Char('0')).arg(i % 28 + 1, 2, 10, QLatin1Char('0'));
}
// Tests the same i % 3 as mastroDi, so conto 00010 goes with mastro 00004 and 00005 with 00001:
// 334 accounts in the first pair, 666 in the second.
QString contoDi(int i) { return i % 3 == 0 ? QStringLiteral("00010") : QStringLiteral("00005"); }
QString mastroDi(int i) { return i % 3 == 0 ? QStringLiteral("00004") : QStringLiteral("00001"); }

struct Dati : CartellaBench {
    sqlite3* db = nullptr;

    Dati() {
        Sessione& s = sessione();
        apriAnno(s.pc, s.mc);
        (void)ApriCX();  // a failure shows in the first read
        db = apriSqliteSemplice();
        sqlite3_exec(db, "create table mc(conto, data, dare, avere); create table pc(numero primary key, conto, mastro);"
                         "begin", nullptr, nullptr, nullptr);
        Transazione t;
        if (CreaContiPredefiniti()) std::abort();
        sqlite3_stmt* insPc = nullptr;
        sqlite3_prepare_v2(db, "insert into pc values(?, ?, ?)", -1, &insPc, nullptr);
        for (int i = 0; i < Conti; ++i) {
            RecPC c;
            c.descrizione = QStringLiteral("Conto %1").arg(i);
            c.tipoConto = QStringLiteral("s");
            c.codiceMastro = mastroDi(i);
            c.codiceConto = contoDi(i);
            s.pc.r2 = c;
            if (s.pc.put(conto(i), PutSoloInserimento)) std::abort();
            const QByteArray n = conto(i).toUtf8(), cc = c.codiceConto.toUtf8(), m = c.codiceMastro.toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the text, since the byte arrays end with this
            // pass of the loop while the binding stays.
            sqlite3_bind_text(insPc, 1, n.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insPc, 2, cc.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insPc, 3, m.constData(), -1, SQLITE_TRANSIENT);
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
            // Odd lines debit 12.5 and even ones credit 7.25. As 1,000 is even, an account's lines
            // share one side: 00101 collects 100 x 12.5 = 1250 in debit over the year.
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
        // The index comes after the inserts, so that it is built in one go instead of being
        // updated 100,000 times.
        sqlite3_exec(db, "create index mc_data on mc(data); commit", nullptr, nullptr, nullptr);

        EditorSchema e;
        for (int r = 1; r <= RigheSchemaBench; ++r) {
            e.riga(r).descrizione = QStringLiteral("Riga %1").arg(r);
            if (r % 10 == 0) {
                // Each tenth row sums the nine above it and stops short of itself: row 20 holds
                // SUM(B11:B19).
                e.riga(r).formula = QStringLiteral("SUM(B%1:B%2)").arg(r - 9).arg(r - 1);
                continue;
            }
            // Signs alternate from plus, and no account comes twice: row 1 takes 00105 to 00109,
            // row 199 ends at 01099.
            for (int k = 0; k < 5; ++k) e.aggiungiVoce(r, k % 2 ? u'-' : u'+', conto(r * 5 + k), {});
        }
        // Row 1 also takes a conto and a mastro, codes that contoDi and mastroDi assign, so the
        // schema reaches all three levels.
        e.aggiungiVoce(1, u'+', QStringLiteral("00005"), {});
        e.aggiungiVoce(1, u'+', QStringLiteral("00004"), {});
        if (SalvaSchemaBilancio(QStringLiteral("Bench"), e).tipo != EsitoReport::Tipo::Pronto) std::abort();
    }
};

Dati& dati() {
    static Dati d;
    return d;
}

void BM_SchemaPeriodo(benchmark::State& state) {
    dati();
    RichiestaSchemaBilancio q;
    q.nome = QStringLiteral("Bench");
    q.da = QStringLiteral("20240201");
    q.a = QStringLiteral("20241130");
    q.anno = QStringLiteral("2024");
    for (auto _ : state) {
        TransazioneLettura lettura;
        SchemaValutato v;
        if (ValutaSchema(q, nullptr, nullptr, v).tipo != EsitoReport::Tipo::Pronto) state.SkipWithError("failed");
        benchmark::DoNotOptimize(v);
    }
}
BENCHMARK(BM_SchemaPeriodo)->Unit(benchmark::kMillisecond);

void BM_SQLite_SchemaPeriodo(benchmark::State& state) {
    sqlite3* db = dati().db;
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        // t totals the period per account; the joins to pc then add those totals up by conto and
        // by mastro. total() gives 0.0 rather than null, and both ends of between are included.
        sqlite3_prepare_v2(db,
                           "with t as (select conto, total(dare) - total(avere) s from mc where data between "
                           "'20240201' and '20241130' and substr(data, 1, 4) = '2024' group by conto) "
                           "select conto, s from t union all "
                           "select p.conto, total(t.s) from t join pc p on p.numero = t.conto group by p.conto "
                           "union all "
                           "select p.mastro, total(t.s) from t join pc p on p.numero = t.conto group by p.mastro",
                           -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW) benchmark::DoNotOptimize(sqlite3_column_double(st, 1));
        sqlite3_finalize(st);
    }
}
BENCHMARK(BM_SQLite_SchemaPeriodo)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
