// The sales and the purchase register of one month over a year of 10^5 register rows (half sales, half
// purchases, one register), against plain SQLite selecting the same rows in number order and totalling them
// by code in one run. The print's cost reads as the ratio of the times.
#include "cartella_bench.h"

#include "archive/record_manager.h"
#include "archive/sessione.h"
#include "common/posting/archivi_in_uso.h"
#include "common/posting/righe_iva.h"
#include "vat/registri/registro_iva.h"
#include "vat/tabella_iva.h"

#include <QHash>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

using namespace plimo;

constexpr int Righe = 100000;

// Zero-padding to five digits keeps text order equal to numeric order, so "00009" sorts before
// "00010".
QString cinque(int n) { return QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0')); }
// Spreads the row indices evenly over "01" to "12" by integer division. June covers i from 20834
// (250008 / 50000 = 5, plus 1) to 24999, which is 4166 rows of each kind.
QString mese(int i) { return QStringLiteral("%1").arg(i * 12 / (Righe / 2) + 1, 2, 10, QLatin1Char('0')); }
QString nome(int i) { return QStringLiteral(" %1").arg(i + 1, 7, 10, QLatin1Char('0')); }

// Fills the plimo archives and the plain SQLite table with the same rows, so both sides of the
// comparison select and total equal data. Failed archive writes abort, since timings over partial
// data would mean nothing.
struct Dati : CartellaBench {
    sqlite3* db = nullptr;

    Dati() {
        Sessione& s = sessione();
        apriAnno(s.iv, s.ia, s.pc);
        TabellaCodiciIva tabella;
        tabella[1] = {QStringLiteral("22"), 22, false, QStringLiteral("Iva 22%")};
        tabella[2] = {QStringLiteral("10"), 10, false, QStringLiteral("Iva 10%")};
        if (ScriviTabellaIva(tabella)) std::abort();
        (void)ApriCIVA();  // a failure shows in the first read
        s.dataz.r.ragioneSociale = QStringLiteral("Azienda di prova");
        db = apriSqliteSemplice();
        sqlite3_exec(db,
                     "create table righe(tipo, numero, mese, registro, conto, codice, imponibile, imposta);"
                     "create index righe_numero on righe(tipo, numero); create table pc(conto, nome);"
                     "insert into pc values('00100', 'Cliente'); begin",
                     nullptr, nullptr, nullptr);
        // Opened before the first put and committed after the loop, so all archive rows go in as
        // one transaction. The SQLite side does the same with the "begin" that ends its setup
        // batch.
        Transazione t;
        s.pc.r2 = RecPC{};
        s.pc.r2.descrizione = QStringLiteral("Cliente");
        if (s.pc.put(QStringLiteral("00100"), PutInserisciOSostituisci)) std::abort();
        // Each pass writes one sale and one purchase with the same number, month and code, hence
        // half of Righe passes. Every third row, from i = 0, takes code 10 and the others 22.
        for (int i = 0; i < Righe / 2; ++i) {
            const QString codice = i % 3 ? QStringLiteral("22") : QStringLiteral("10");
            s.iv.r2 = RecIV{};
            s.iv.r2.mese = mese(i);
            s.iv.r2.numeroDocumento = cinque(i + 1);
            s.iv.r2.registro = QStringLiteral("1");
            s.iv.r2.chiaveRegistroNumero = QStringLiteral("1") + cinque(i + 1);
            s.iv.r2.conto = QStringLiteral("00100");
            s.iv.r2.codiceIva = codice;
            s.iv.r2.aliquota = QLatin1Char(' ') + codice;
            s.iv.r2.imponibile = 100;
            s.iv.r2.imposta = 22;
            s.ia.r2 = RecIA{};
            s.ia.r2.mese = mese(i);
            s.ia.r2.protocollo = cinque(i + 1);
            s.ia.r2.registro = QStringLiteral("1");
            s.ia.r2.conto = QStringLiteral("00100");
            s.ia.r2.codiceIva = codice;
            s.ia.r2.aliquota = QLatin1Char(' ') + codice;
            s.ia.r2.imponibile = 100;
            s.ia.r2.imposta = 22;
            if (s.iv.put(nome(i), 1) || s.ia.put(nome(i), 1)) std::abort();
            // The closing parenthesis is part of the string; the opening one comes with the 'v' or
            // 'a' in the insert below.
            const std::string valori = "'" + cinque(i + 1).toStdString() + "','" + mese(i).toStdString() +
                                       "','1','00100','" + codice.toStdString() + "',100,22)";
            sqlite3_exec(db, ("insert into righe values('v'," + valori + ";insert into righe values('a'," + valori).c_str(),
                         nullptr, nullptr, nullptr);
        }
        if (t.commit()) std::abort();
        sqlite3_exec(db, "commit", nullptr, nullptr, nullptr);
    }
};

Dati& dati() {
    // Built on the first call and then shared by all the benchmarks, so the filling happens once
    // per process.
    static Dati d;
    return d;
}

void registro(benchmark::State& state, TipoRegistro tipo) {
    // Called ahead of the loop to keep the building of the data out of the measured time.
    dati();
    OpzioniRegistroIva o;
    o.tipo = tipo;
    // Must stay equal to the month written in the SQLite query, or the two sides would total
    // different rows.
    o.mese = QStringLiteral("06");
    for (auto _ : state) {
        DocumentoReport doc;
        AvvisiRegistro avvisi;
        TransazioneLettura lettura;
        if (CompilaRegistroIva(doc, o, avvisi).tipo != EsitoReport::Tipo::Pronto) state.SkipWithError("print failed");
        benchmark::DoNotOptimize(doc.numeroPagine());
    }
}
void BM_RegistroVendite(benchmark::State& state) { registro(state, TipoRegistro::Vendite); }
void BM_RegistroAcquisti(benchmark::State& state) { registro(state, TipoRegistro::Acquisti); }
BENCHMARK(BM_RegistroVendite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegistroAcquisti)->Unit(benchmark::kMillisecond);

// The plain twin of one register: its rows of the month with the customer's or supplier's name, in number
// order, summed by code.
void registroSqlite(benchmark::State& state, const char* tipo) {
    sqlite3* db = dati().db;
    // The index on (tipo, numero) can deliver one kind already in number order, leaving the month
    // to be tested row by row.
    const char* query =
        "select righe.numero, pc.nome, righe.codice, righe.imponibile, righe.imposta from righe join pc on "
        "pc.conto = righe.conto where tipo = ? and mese = '06' and substr(registro, 1, 1) = '1' order by numero";
    for (auto _ : state) {
        QHash<QByteArray, double> perCodice;
        sqlite3_stmt* st = nullptr;
        // Prepared and finalized inside the loop, so compiling the query counts in each run.
        sqlite3_prepare_v2(db, query, -1, &st, nullptr);
        sqlite3_bind_text(st, 1, tipo, -1, SQLITE_STATIC);
        // A code seen for the first time starts from 0. June gives 1389 rows of code 10 and 2777
        // of code 22 at 122 each, so 169458 and 338794.
        while (sqlite3_step(st) == SQLITE_ROW)
            perCodice[QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st, 2)))] +=
                sqlite3_column_double(st, 3) + sqlite3_column_double(st, 4);
        sqlite3_finalize(st);
        benchmark::DoNotOptimize(perCodice);
    }
}
// The letter must match the tipo inserted by Dati; another one would time an empty result without
// any error.
void BM_SQLite_RegistroVendite(benchmark::State& state) { registroSqlite(state, "v"); }
void BM_SQLite_RegistroAcquisti(benchmark::State& state) { registroSqlite(state, "a"); }
BENCHMARK(BM_SQLite_RegistroVendite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SQLite_RegistroAcquisti)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
