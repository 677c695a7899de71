// A monthly and the annual VAT settlement, the annual one with deferred VAT and the monthly settlement of one
// register over a year of 10^5 register rows and 10^4 deferred items, against plain SQLite summing the same
// rows by code with the same tests, each run against its own twin. The settlement's cost reads as the ratio of
// the times.
#include "cartella_bench.h"

#include "archive/record_manager.h"
#include "archive/sessione.h"
#include "common/posting/archivi_in_uso.h"
#include "common/posting/righe_iva.h"
#include "vat/liquidazione/liquidazione_annuale.h"
#include "vat/liquidazione/liquidazione_iva.h"
#include "vat/tabella_iva.h"

#include <QByteArray>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

using namespace plimo;

constexpr int Righe = 100000, Differiti = 10000;

QString mese(int i) { return QStringLiteral("%1").arg(i % 12 + 1, 2, 10, QLatin1Char('0')); }
QString data(int i) { return QStringLiteral("2024%1%2").arg(mese(i)).arg(i % 28 + 1, 2, 10, QLatin1Char('0')); }
QString nome(int i) { return QStringLiteral(" %1").arg(i + 1, 7, 10, QLatin1Char('0')); }

struct Dati : CartellaBench {
    sqlite3* db = nullptr;

    Dati() {
        Sessione& s = sessione();
        apriAnno(s.ia, s.iv, s.ic, s.si, s.pr, s.pc);  // the deferred files add their account to pc
        (void)ApriIS();  // a failure shows in the first read
        (void)ApriIF();  // a failure shows in the first read
        TabellaCodiciIva tabella;
        tabella[1] = {QStringLiteral("22"), 22, false, QStringLiteral("Iva 22%")};
        tabella[2] = {QStringLiteral("10"), 10, false, QStringLiteral("Iva 10%")};
        if (ScriviTabellaIva(tabella)) std::abort();
        (void)ApriCIVA();  // a failure shows in the first read
        db = apriSqliteSemplice();
        sqlite3_exec(db,
                     "create table righe(tipo, mese, registro, codice, imponibile, imposta);"
                     "create table differiti(tipo, data, incasso, imponibile, imposta); begin",
                     nullptr, nullptr, nullptr);
        Transazione t;
        s.si.r2 = RecSI{};
        if (s.si.put(QStringLiteral("1"), PutInserisciOSostituisci)) std::abort();
        for (int i = 0; i < Righe / 3; ++i) {
            const QString registro = i % 10 ? QString::number(1 + i % 2) : QStringLiteral("1x");
            const QString codice = i % 3 ? QStringLiteral("22") : QStringLiteral("10");
            s.ia.r2 = RecIA{};
            s.ia.r2.mese = mese(i);
            s.ia.r2.registro = registro;
            s.ia.r2.codiceIva = codice;
            s.ia.r2.imponibile = 100;
            s.ia.r2.imposta = 22;
            s.iv.r2 = RecIV{};
            s.iv.r2.mese = mese(i);
            s.iv.r2.registro = registro;
            s.iv.r2.codiceIva = codice;
            s.iv.r2.imponibile = 150;
            s.iv.r2.imposta = 33;
            s.ic.r2 = RecIC{};
            s.ic.r2.mese = mese(i);
            s.ic.r2.codiceIva = codice;
            s.ic.r2.imponibile = 20;
            s.ic.r2.imposta = 4;
            if (s.ia.put(nome(i), 1) || s.iv.put(nome(i), 1) || s.ic.put(nome(i), 1)) std::abort();
            const std::string m = mese(i).toStdString(), r = registro.toStdString(), k = codice.toStdString();
            sqlite3_exec(db,
                         ("insert into righe values('a','" + m + "','" + r + "','" + k + "',100,22);" +
                          "insert into righe values('v','" + m + "','" + r + "','" + k + "',150,33);" +
                          "insert into righe values('c','" + m + "','1','" + k + "',20,4)")
                             .c_str(),
                         nullptr, nullptr, nullptr);
        }
        for (int i = 0; i < Differiti / 2; ++i) {
            s.is.r2 = RecIS{};
            s.is.r2.registro = QStringLiteral("1");
            s.is.r2.dataDocumento = data(i);
            s.is.r2.dataIncasso = data(i + 1);
            s.is.r2.imposta = 7;
            s.if_.r2 = RecIF{};
            s.if_.r2.registro = QStringLiteral("1");
            s.if_.r2.dataDocumento = data(i);
            s.if_.r2.dataRegistrazione = data(i);
            s.if_.r2.dataIncasso = data(i + 1);
            s.if_.r2.imposta = 5;
            if (s.is.put(nome(i), 1) || s.if_.put(nome(i), 1)) std::abort();
            const std::string d = data(i).toStdString(), inc = data(i + 1).toStdString();
            sqlite3_exec(db, ("insert into differiti values('s','" + d + "','" + inc + "',0,7);insert into differiti "
                              "values('f','" + d + "','" + inc + "',0,5)")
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

using Compila = EsitoReport (*)(DocumentoReport&, const OpzioniLiquidazione&, FigureLiquidazione&, AvvisiRegistro&,
                                 const ProgressoReport&);

void liquidazione(benchmark::State& state, bool annuale, const QString& registro = {},
                  Compila compila = &CompilaLiquidazioneIva) {
    dati();
    OpzioniLiquidazione o;
    o.annuale = annuale;
    o.periodo = {false, 6};
    o.registro = registro;
    for (auto _ : state) {
        DocumentoReport doc;
        FigureLiquidazione figure;
        AvvisiRegistro avvisi;
        TransazioneLettura lettura;
        if (compila(doc, o, figure, avvisi, {}).tipo != EsitoReport::Tipo::Pronto)
            state.SkipWithError("settlement failed");
        benchmark::DoNotOptimize(figure.risultato);
    }
}
void BM_LiquidazioneMensile(benchmark::State& state) { liquidazione(state, false); }
void BM_LiquidazioneAnnuale(benchmark::State& state) { liquidazione(state, true); }
void BM_LiquidazioneAnnualeDifferita(benchmark::State& state) {
    liquidazione(state, true, {}, &CompilaLiquidazioneAnnualeDifferita);
}
void BM_LiquidazioneRegistroMensile(benchmark::State& state) { liquidazione(state, false, QStringLiteral("1")); }
BENCHMARK(BM_LiquidazioneMensile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LiquidazioneAnnuale)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LiquidazioneAnnualeDifferita)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LiquidazioneRegistroMensile)->Unit(benchmark::kMillisecond);

// The plain twins: the same rows summed with the same tests, the statements run one after the other.
void sqlite(benchmark::State& state, const char* query) {
    sqlite3* db = dati().db;
    for (auto _ : state) {
        const char* resto = query;
        while (resto && *resto) {
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(db, resto, -1, &st, &resto);
            if (!st) break;
            while (sqlite3_step(st) == SQLITE_ROW) benchmark::DoNotOptimize(sqlite3_column_double(st, 2));
            sqlite3_finalize(st);
        }
    }
}
// The month: its rows not deferred by code (receipts with a code), and the deferred items due in it or made
// in it and due later.
constexpr const char* Differite06 =
    "select tipo, total(case when data <= '20240631' and incasso between '20240601' and '20240631' then imposta end),"
    " total(case when data between '20240601' and '20240631' and not (incasso between '20240601' and '20240631')"
    " then imposta end) from differiti group by tipo";
void BM_SQLite_LiquidazioneMensile(benchmark::State& state) {
    static const QByteArray q = QByteArray(
        "select tipo, codice, total(imponibile), total(imposta) from righe where mese = '06' and (tipo = 'c' and "
        "codice <> '' or tipo <> 'c' and substr(registro, -1) <> 'x') group by tipo, codice;") + Differite06;
    sqlite(state, q.constData());
}
// The same for register 1 alone, receipts left out.
void BM_SQLite_LiquidazioneRegistroMensile(benchmark::State& state) {
    static const QByteArray q = QByteArray(
        "select tipo, codice, total(imponibile), total(imposta) from righe where mese = '06' and tipo <> 'c' and "
        "substr(registro, 1, 1) = '1' and substr(registro, -1) <> 'x' group by tipo, codice;") + Differite06;
    sqlite(state, q.constData());
}
// The year: every row by code (receipts with a code).
void BM_SQLite_LiquidazioneAnnuale(benchmark::State& state) {
    sqlite(state, "select tipo, codice, total(imponibile), total(imposta) from righe where tipo <> 'c' or codice <> '' "
                  "group by tipo, codice");
}
// The year with deferred VAT: every row by code, the rows not deferred with VAT apart, and each deferred item
// in the class its dates meet.
void BM_SQLite_LiquidazioneAnnualeDifferita(benchmark::State& state) {
    sqlite(state,
           "select tipo, codice, total(imponibile), total(imposta), total(case when tipo <> 'c' and "
           "substr(registro, -1) <> 'x' and imposta <> 0 then imposta end) from righe group by tipo, codice;"
           "select tipo, case when data between '20240101' and '20241231' and incasso between '20240101' and "
           "'20241231' then 1 when data < '20240101' and incasso between '20240101' and '20241231' then 2 when data "
           "between '20240101' and '20241231' and (incasso = '' or incasso > '20241231') then 3 end as classe, "
           "total(imponibile), total(imposta) from differiti group by tipo, classe");
}
BENCHMARK(BM_SQLite_LiquidazioneMensile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SQLite_LiquidazioneAnnuale)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SQLite_LiquidazioneAnnualeDifferita)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SQLite_LiquidazioneRegistroMensile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
