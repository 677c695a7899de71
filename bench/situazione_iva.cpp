// The VAT situation of one month over a year of 10^5 register rows (purchases, sales, receipts) and 10^4
// deferred items, against plain SQLite summing the same rows with the same tests in one statement per table.
// The computation's cost reads as the ratio of the times.
#include "archive/apertura_archivi.h"
#include "cartella_bench.h"
#include "archive/record_manager.h"
#include "archive/sessione.h"
#include "vat/situazione_iva.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

using namespace plimo;

// Dati fills the purchase, sales and receipt registers with 33,333 rows each and the two deferred
// archives with 5,000 each, mirroring the rows into SQLite tables. dati() builds it once, at the
// first call, outside the timed loops. BM_SituazioneIva computes June through
// CalcolaSituazioneIva, while its twin reaches June's sums with one statement of three result
// columns. A failed put or commit ends the process.
constexpr int Righe = 100000, Differiti = 10000;

// Month 06 belongs to i % 12 = 5, which 2,778 of the 33,333 register rows meet; at 22 each, the
// purchase tax of June is 61,116 before deferred items.
QString mese(int i) { return QStringLiteral("%1").arg(i % 12 + 1, 2, 10, QLatin1Char('0')); }
QString data(int i) { return QStringLiteral("2024%1%2").arg(mese(i)).arg(i % 28 + 1, 2, 10, QLatin1Char('0')); }
// A leading blank and seven digits make eight characters, so names sort in the order of i.
QString nome(int i) { return QStringLiteral(" %1").arg(i + 1, 7, 10, QLatin1Char('0')); }

struct Dati : CartellaBench {
    sqlite3* db = nullptr;

    Dati() {
        Sessione& s = sessione();
        apriAnno(s.ia, s.iv, s.ic, s.si, s.pr, s.pc);  // the deferred files take counters from pr, accounts in pc
        (void)ApriIS();  // a failure shows in the first read
        (void)ApriIF();  // a failure shows in the first read
        db = apriSqliteSemplice();
        sqlite3_exec(db,
                     "create table ia(mese, registro, codice, imposta); create table iv(mese, registro, imposta);"
                     "create table ic(mese, imposta); create table isf(tipo, data, incasso, imposta);"
                     "create table civa(codice, indetraibile); insert into civa values('22', 0);"
                     "begin",
                     nullptr, nullptr, nullptr);
        Transazione t;
        s.si.r2 = RecSI{};
        if (s.si.put(QStringLiteral("1"), PutInserisciOSostituisci)) std::abort();
        for (int i = 0; i < Righe / 3; ++i) {
            // One row in ten goes to register 1x; the query below leaves out registers ending in
            // x.
            const QString registro = i % 10 ? QStringLiteral("1") : QStringLiteral("1x");
            s.ia.r2 = RecIA{};
            s.ia.r2.mese = mese(i);
            s.ia.r2.registro = registro;
            s.ia.r2.codiceIva = QStringLiteral("22");
            s.ia.r2.imposta = 22;
            s.iv.r2 = RecIV{};
            s.iv.r2.mese = mese(i);
            s.iv.r2.registro = registro;
            s.iv.r2.imposta = 33;
            s.ic.r2 = RecIC{};
            s.ic.r2.mese = mese(i);
            s.ic.r2.imposta = 4;
            if (s.ia.put(nome(i), 1) || s.iv.put(nome(i), 1) || s.ic.put(nome(i), 1)) std::abort();
            const std::string m = mese(i).toStdString(), r = registro.toStdString();
            // The texts hold nothing but digits and an x, so they can be joined into the statement
            // between quotes without escaping. One exec runs the three inserts.
            sqlite3_exec(db, ("insert into ia values('" + m + "','" + r + "','22',22);insert into iv values('" + m + "','" +
                              r + "',33);insert into ic values('" + m + "',4)")
                                 .c_str(),
                         nullptr, nullptr, nullptr);
        }
        for (int i = 0; i < Differiti / 2; ++i) {
            s.is.r2 = RecIS{};
            s.is.r2.dataDocumento = data(i);
            // Collection takes the next index, so it falls in the following month, with December
            // wrapping to January 2024: i = 4 is a document of 5 May collected on 6 June. The 417
            // such pairs add 2,085 to June's purchases side and 2,919 to its sales side.
            s.is.r2.dataIncasso = data(i + 1);
            s.is.r2.imposta = 7;
            s.if_.r2 = RecIF{};
            s.if_.r2.dataRegistrazione = data(i);
            s.if_.r2.dataIncasso = data(i + 1);
            s.if_.r2.imposta = 5;
            if (s.is.put(nome(i), 1) || s.if_.put(nome(i), 1)) std::abort();
            const std::string d = data(i).toStdString(), inc = data(i + 1).toStdString();
            sqlite3_exec(db, ("insert into isf values('s','" + d + "','" + inc + "',7);insert into isf values('f','" + d +
                              "','" + inc + "',5)")
                                 .c_str(),
                         nullptr, nullptr, nullptr);
        }
        if (t.commit()) std::abort();
        sqlite3_exec(db, "commit", nullptr, nullptr, nullptr);
    }
};

Dati& dati() {
    static Dati d;
    return d;
}

void BM_SituazioneIva(benchmark::State& state) {
    dati();
    for (auto _ : state) {
        SituazioneIva sit;
        // 6 is June, the month the twin's query spells out as 06.
        if (CalcolaSituazioneIva({false, 6}, sit)) state.SkipWithError("computation failed");
        benchmark::DoNotOptimize(sit);
    }
}
BENCHMARK(BM_SituazioneIva)->Unit(benchmark::kMillisecond);

void BM_SQLite_SituazioneIva(benchmark::State& state) {
    sqlite3* db = dati().db;
    // Dates are compared as text, so 20240631 serves as an upper bound for June although no such
    // day exists. total() yields 0.0 over no rows, which keeps a sum from turning null, and civa
    // has one row for code 22, so the join does not multiply purchases.
    const char* query =
        "select (select total(imposta) from ia join civa on ia.codice = civa.codice where mese = '06' and "
        "substr(registro, -1) <> 'x' and indetraibile = 0)"
        " + (select total(imposta) from isf where tipo = 'f' and data <= '20240631' and incasso <> '' and "
        "incasso between '20240601' and '20240631'),"
        "(select total(imposta) from iv where mese = '06' and substr(registro, -1) <> 'x')"
        " + (select total(imposta) from isf where tipo = 's' and data <= '20240631' and incasso <> '' and "
        "incasso between '20240601' and '20240631'),"
        "(select total(imposta) from ic where mese = '06')";
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, query, -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW) benchmark::DoNotOptimize(sqlite3_column_double(st, 0));
        sqlite3_finalize(st);
    }
}
BENCHMARK(BM_SQLite_SituazioneIva)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
