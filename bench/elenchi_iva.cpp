// The load of the issued invoices for the VAT communication: 10^5 sales-register rows, three per document,
// over 1.000 customers, summed into one list row per document with each party read from the chart, against
// plain SQLite summing the same rows per document with one GROUP BY joined to the parties, each document made
// into its row of cells. The load's cost reads as the ratio.
#include "cartella_bench.h"

#include "archive/record_manager.h"
#include "archive/sessione.h"
#include "vatcomm/caricamento_registri.h"

#include <QStringList>
#include <benchmark/benchmark.h>
#include <vector>
#include <sqlite3.h>

namespace {

using namespace plimo;

// Three rows to a document give 33,334 documents: rows 0 to 99,998 fill 33,333 of them and row
// 99,999 alone makes the last. Document numbers therefore stay within the five digits they are
// padded to.
constexpr int Righe = 100000, Clienti = 1000;

// Wraps over the customers, so one function gives both the chart's keys, 00200 to 01199, and a
// document's account: 1000 gives 00200 and 1001 gives 00201. No invoice can name an account the
// chart lacks.
QString conto(int i) { return QStringLiteral("%1").arg(200 + i % Clienti, 5, 10, QLatin1Char('0')); }

struct Dati : CartellaBench {
    sqlite3* db = nullptr;

    Dati() {
        Sessione& s = sessione();
        apriAnno(s.pc, s.iv);
        db = apriSqliteSemplice();
        // The trailing begin keeps one transaction open until the commit at the end of the
        // constructor, so the inserts below are not committed one by one.
        sqlite3_exec(db,
                     "create table iv(registro, numero, conto, data, imponibile, imposta);"
                     "create table pc(conto text primary key, descrizione, partitaIva, codiceFiscale); begin",
                     nullptr, nullptr, nullptr);
        Transazione t;
        for (int i = 0; i < Clienti; ++i) {
            s.pc.r2 = RecPC{};
            s.pc.r2.descrizione = QStringLiteral("Cliente & %1").arg(i);
            s.pc.r2.tipoConto = QStringLiteral("c");
            s.pc.r2.partitaIva = QStringLiteral("01234567897");
            if (s.pc.put(conto(i), PutSoloInserimento)) std::abort();
            const std::string c = conto(i).toStdString(), d = s.pc.r2.descrizione.toStdString();
            sqlite3_exec(db, ("insert into pc values('" + c + "','" + d + "','01234567897','')").c_str(), nullptr,
                         nullptr, nullptr);
        }
        sqlite3_stmt* ins = nullptr;
        sqlite3_prepare_v2(db, "insert into iv values(?, ?, ?, ?, ?, ?)", -1, &ins, nullptr);
        for (int i = 0; i < Righe; ++i) {
            const int documento = i / 3 + 1;
            RecIV r;
            r.numeroDocumento = QStringLiteral("%1").arg(documento, 5, 10, QLatin1Char('0'));
            r.conto = conto(documento);
            // Days stay within 1 to 28 and months within 1 to 12, so every date exists; document 1
            // gets 02/02/2024. The year starts at character 7, where the SQLite query cuts it out.
            r.dataRegistrazione = QStringLiteral("%1/%2/2024").arg(documento % 28 + 1, 2, 10, QLatin1Char('0'))
                                      .arg(documento % 12 + 1, 2, 10, QLatin1Char('0'));
            r.codiceIva = i % 3 ? QStringLiteral("22") : QStringLiteral("10");
            // Document 1 takes 100.25, 101.25 and 102.25, in all 303.75, with tax of 10.025,
            // 22.275 and 22.495, in all 54.795. Rounded to whole units, its SQLite cells read 304
            // and 55.
            r.imponibile = 100.25 + i % 7;
            r.imposta = r.imponibile * (i % 3 ? 0.22 : 0.10);
            r.registro = QStringLiteral("1");
            r.chiaveRegistroNumero = r.registro + r.numeroDocumento;
            s.iv.r2 = r;
            if (s.iv.put(QStringLiteral(" %1").arg(i + 1), PutSoloInserimento)) std::abort();
            const QByteArray n = r.numeroDocumento.toUtf8(), c = r.conto.toUtf8(), d = r.dataRegistrazione.toUtf8();
            sqlite3_bind_text(ins, 1, "1", -1, SQLITE_STATIC);
            // The byte arrays die with this pass of the loop, so SQLite must copy them; the
            // literal above lives as long as the program and needs no copy.
            sqlite3_bind_text(ins, 2, n.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(ins, 3, c.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(ins, 4, d.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_double(ins, 5, r.imponibile);
            sqlite3_bind_double(ins, 6, r.imposta);
            sqlite3_step(ins);
            sqlite3_reset(ins);
        }
        sqlite3_finalize(ins);
        if (t.commit()) std::abort();
        sqlite3_exec(db, "commit", nullptr, nullptr, nullptr);
    }
};

Dati& dati() {
    // Built on the first call and shared by both benchmarks, so the archives are filled once
    // whichever runs first.
    static Dati d;
    return d;
}

void BM_CaricaFattureEmesse(benchmark::State& state) {
    // Called for its effect on the session, and before the loop so that the filling is not timed.
    dati();
    for (auto _ : state) {
        DocumentiLetti letti = LeggiDocumenti(SezioneElenco::FE, {});
        if (letti.errore || letti.righe.empty()) state.SkipWithError("load failed");
        benchmark::DoNotOptimize(letti);
    }
}
BENCHMARK(BM_CaricaFattureEmesse)->Unit(benchmark::kMillisecond);

void BM_SQLite_CaricaFattureEmesse(benchmark::State& state) {
    sqlite3* db = dati().db;
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        // The rows of a document share account and date, so max() merely picks that common value.
        // Grouping comes before the join, which then looks up one party per document, and the
        // zero-padded numbers sort as text in numeric order.
        sqlite3_prepare_v2(db,
                           "select d.registro, d.numero, d.data, d.imponibile, d.imposta, pc.descrizione, "
                           "pc.partitaIva from (select registro, numero, max(conto) as conto, max(data) as data, "
                           "total(imponibile) as imponibile, total(imposta) as imposta from iv where "
                           "substr(data, 7, 4) = '2024' group by registro, numero) as d join pc on pc.conto = d.conto "
                           "order by d.registro, d.numero",
                           -1, &st, nullptr);
        // One row of cells per document, as the list keeps it.
        std::vector<QStringList> righe;
        // Reading the number as an integer drops its padding, 00001 becoming 1.
        while (sqlite3_step(st) == SQLITE_ROW)
            righe.push_back({CartellaBench::colonna(st, 5), CartellaBench::colonna(st, 6), QString(),
                             CartellaBench::colonna(st, 2), QString::number(sqlite3_column_int64(st, 1)),
                             QString::number(sqlite3_column_double(st, 3), 'f', 0),
                             QString::number(sqlite3_column_double(st, 4), 'f', 0), QString(), QString(),
                             QString(), QStringLiteral(" 1")});
        sqlite3_finalize(st);
        if (righe.empty()) state.SkipWithError("load failed");
        benchmark::DoNotOptimize(righe);
    }
}
BENCHMARK(BM_SQLite_CaricaFattureEmesse)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
