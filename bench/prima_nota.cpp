// The journal check and the journal print's document over a year of 10^5 journal lines, against plain SQLite
// stepping the same rows in date order (summing each day in cents for the check; reading each line's account
// name and formatting the same dashed line of each registration and two printed lines of each journal line
// for the print). Goals: the check under 0.2 s, the print's document under 1 s; the cost of the record manager
// and of the document reads as the ratio of the times.
#include "archive/apertura_archivi.h"
#include "cartella_bench.h"
#include "archive/record_manager.h"
#include "archive/sessione.h"
#include "common/report/documento_report.h"
#include "ledger/righe_prima_nota.h"
#include "journal/stampa_prima_nota.h"
#include "journal/verifica_prima_nota.h"

#include <QDir>
#include <QHash>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

using namespace plimo;

// Lines go in pairs, one debit and one credit per registration, so Righe has to stay even or the
// last registration would have no credit line and the check would report it.
constexpr int Righe = 100000, Conti = 200;

// Line i becomes a yyyymmdd text, zero-padded so that text order is date order. For i = 50000,
// giorno is 180, giving month 7 and day 180 % 28 + 1 = 13: "20240713". Days stop at 28, so giorno
// 28 falls on 20240101 again and dates do not simply rise with i.
QString data(int i) {
    const int giorno = i * 360 / Righe;  // spread over the year, a few hundred lines a day
    return QStringLiteral("2024%1%2").arg(giorno / 30 + 1, 2, 10, QLatin1Char('0')).arg(giorno % 28 + 1, 2, 10, QLatin1Char('0'));
}
// Gives "00100" to "00299". The same function names the accounts and picks the account of each
// line, so every journal line finds its account.
QString conto(int i) { return QStringLiteral("%1").arg(100 + i % Conti, 5, 10, QLatin1Char('0')); }

// Loads the same accounts and lines into the archives and into a plain SQLite database, so both
// sides of each pair read equal data. A failed archive write aborts the program, as times over a
// partial journal would mean nothing.
struct Dati : CartellaBench {
    sqlite3* db = nullptr;

    Dati() {
        Sessione& s = sessione();
        apriAnno(s.pc, s.pr, s.mc);
        db = apriSqliteSemplice();
        // The closing "begin" leaves a transaction open for all the inserts below; the "commit" at
        // the end of the constructor ends it.
        sqlite3_exec(db,
                     "create table pc(nome primary key, descrizione);"
                     "create table mc(nome, data, documento, datadoc, protocollo, conto, dare, avere, reg, descrizione,"
                     " tipo);"
                     "create index mcdata on mc(data); begin",
                     nullptr, nullptr, nullptr);
        sqlite3_stmt* pc = nullptr;
        sqlite3_stmt* mc = nullptr;
        sqlite3_prepare_v2(db, "insert into pc values(?, ?)", -1, &pc, nullptr);
        sqlite3_prepare_v2(db, "insert into mc values(?, ?, ?, ?, '', ?, ?, ?, ?, ?, 'mg')", -1, &mc, nullptr);
        // Holds all the puts up to the commit below; outside a transaction each put would commit
        // on its own.
        Transazione t;
        for (int i = 0; i < Conti; ++i) {
            s.pc.r2 = RecPC{};
            s.pc.r2.descrizione = QStringLiteral("Conto numero %1").arg(i);
            s.pc.r2.tipoConto = QStringLiteral("s");
            if (s.pc.put(conto(i), PutSoloInserimento)) std::abort();
            testo(pc, 1, conto(i));
            testo(pc, 2, s.pc.r2.descrizione);
            sqlite3_step(pc);
            sqlite3_reset(pc);
        }
        for (int i = 0; i < Righe; ++i) {
            RecMC& l = s.mc.r2;
            l = RecMC{};
            l.dataRegistrazione = data(i / 2 * 2);  // both lines of a registration on one day
            l.numeroDocumento = QString::number(i / 2);
            l.dataDocumento = l.dataRegistrazione;
            l.conto = conto(i);
            (i % 2 ? l.importoAvere : l.importoDare) = 100 + i / 2 % 1000;
            l.numeroRegistrazione = QString::number(i / 2 * 2 + 1);
            l.descrizione = QStringLiteral("Movimento %1").arg(i / 2);
            l.tipoOperazione = QStringLiteral("mg");
            l.chiaveData = l.dataRegistrazione + l.numeroDocumento;
            const QString nome = QStringLiteral("%1").arg(i + 1, 8, 10, QLatin1Char('0'));
            if (s.mc.put(nome, PutSoloInserimento)) std::abort();
            rigaMc(mc, nome, l);
            sqlite3_step(mc);
            sqlite3_reset(mc);
        }
        // The counter matches the last line name written, 00100000.
        s.pr.r2 = RecPR{Righe, {}};
        if (s.pr.put(QStringLiteral("mc"), PutInserisciOSostituisci) || t.commit()) std::abort();
        sqlite3_finalize(pc);
        sqlite3_finalize(mc);
        sqlite3_exec(db, "commit", nullptr, nullptr, nullptr);
        // The journal is left closed, so the print benchmark opens it itself.
        ChiudiMC();
    }
};

// Built on the first call and then shared. The benchmarks call this before their timed loop, which
// keeps the load out of the measure.
Dati& dati() {
    static Dati d;
    return d;
}

void BM_VerificaPrimaNota(benchmark::State& state) {
    dati();
    for (auto _ : state) {
        const EsitoVerificaPrimaNota esito = VerificaPrimaNota();
        // The data balances by construction, so a reported imbalance is as much a failure as an
        // error.
        if (esito.errore || !esito.sbilanci.isEmpty()) state.SkipWithError("check failed");
    }
}
BENCHMARK(BM_VerificaPrimaNota)->Unit(benchmark::kMillisecond);

void BM_SQLite_VerificaPrimaNota(benchmark::State& state) {
    sqlite3* db = dati().db;
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        // As text, '2024' sorts before '20240101', so no line of the year is left out. The date
        // order is required, since the loop closes a day when the date changes.
        sqlite3_prepare_v2(db, "select data, dare, avere from mc where data >= '2024' order by data", -1, &st, nullptr);
        QString giorno;
        qint64 differenza = 0;
        int sbilanci = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            const QString d = CartellaBench::colonna(st, 0);
            // On the first row giorno is still empty and differenza is 0, so nothing is counted.
            if (d != giorno) {
                sbilanci += differenza != 0;
                giorno = d;
                differenza = 0;
            }
            // Each amount is turned into whole cents before summing, so rounding residues of
            // doubles cannot make a balanced day look unbalanced.
            differenza += Importo::daEuro(sqlite3_column_double(st, 1))->centesimi() -
                          Importo::daEuro(sqlite3_column_double(st, 2))->centesimi();
        }
        sqlite3_finalize(st);
        // No later row closes the last day, so its difference is tested here.
        if (sbilanci + (differenza != 0)) state.SkipWithError("check failed");
    }
}
BENCHMARK(BM_SQLite_VerificaPrimaNota)->Unit(benchmark::kMillisecond);

void BM_DocumentoStampaPrimaNota(benchmark::State& state) {
    dati();
    OpzioniStampaPrimaNota o{QStringLiteral("20240101"), QStringLiteral("20241231"), QString(),
                             QStringLiteral("01/01/2025"), QStringLiteral("Prova srl")};
    (void)ApriMC();  // a failure shows in the first read
    for (auto _ : state) {
        DocumentoReport doc;
        // One read transaction spans the whole compilation, so the gets do not each take their own
        // file locks.
        TransazioneLettura lettura;
        if (CompilaStampaPrimaNota(doc, o).tipo != EsitoReport::Tipo::Pronto) state.SkipWithError("print failed");
        benchmark::DoNotOptimize(doc.numeroPagine());
    }
    ChiudiMC();
}
BENCHMARK(BM_DocumentoStampaPrimaNota)->Unit(benchmark::kMillisecond);

void BM_SQLite_DocumentoStampaPrimaNota(benchmark::State& state) {
    sqlite3* db = dati().db;
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        // The left join keeps a line even if its account is missing. Walking mcdata, SQLite
        // returns equal dates in rowid order, which is insertion order, so the two lines of a
        // registration stay adjacent and get a single dashed line.
        sqlite3_prepare_v2(db,
                           "select mc.nome, data, documento, datadoc, protocollo, conto, dare, avere, reg, "
                           "mc.descrizione, tipo, pc.descrizione from mc left join pc on pc.nome = mc.conto "
                           "where data >= '20240101' and data <= '20241231' order by data",
                           -1, &st, nullptr);
        QStringList righe;
        QString registrazione;
        while (sqlite3_step(st) == SQLITE_ROW) {
            // The dashed line before each registration, as the print.
            const QString reg = CartellaBench::colonna(st, 8);
            if (righe.isEmpty() || reg != registrazione) righe << SeparatorePrimaNota();
            registrazione = reg;
            // A fresh record for each row, so no field carries over. The account number is not
            // copied; the joined account name goes to the formatter separately.
            RecMC r;
            r.dataRegistrazione = CartellaBench::colonna(st, 1);
            r.numeroDocumento = CartellaBench::colonna(st, 2);
            r.dataDocumento = CartellaBench::colonna(st, 3);
            r.protocollo = CartellaBench::colonna(st, 4);
            r.importoDare = sqlite3_column_double(st, 6);
            r.importoAvere = sqlite3_column_double(st, 7);
            r.descrizione = CartellaBench::colonna(st, 9);
            r.tipoOperazione = CartellaBench::colonna(st, 10);
            righe << RigheStampatePrimaNota(r, CartellaBench::colonna(st, 0), CartellaBench::colonna(st, 11));
        }
        sqlite3_finalize(st);
        benchmark::DoNotOptimize(righe.size());
    }
}
BENCHMARK(BM_SQLite_DocumentoStampaPrimaNota)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
