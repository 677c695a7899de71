// The general journal print's document for a year of 10^5 journal lines, and the statement of a party holding
// 10^4 of them, against plain SQLite reading the same rows on the same indexes (date; reference) and forming
// the same printed lines (the dashed line of each registration and the line numbers included). Goals: the
// journal under 1 s, the statement under 0.2 s; the cost of the record manager and of the document as the
// ratio of the times.
#include "archive/apertura_archivi.h"
#include "archive/record_manager.h"
#include "archive/sessione.h"
#include "cartella_bench.h"
#include "common/report/documento_report.h"
#include "journal/stampa_prima_nota.h"
#include "reports/giornale/stampa_giornale.h"
#include "reports/schede/estratto_conto.h"

#include <QDir>
#include <QHash>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

using namespace plimo;

// Line i is the unit everything here derives from: two lines make a registration, and every tenth
// goes to the one customer, 10,000 in all. The benchmarks check their results against these
// constants, so a change to the filling must keep both in step.
constexpr int Righe = 100000, Conti = 200, OgniDieci = 10;
const QString Cliente = QStringLiteral("00100");  // one line in ten, an invoice and its collection per item

// Spreads the lines over 360 days numbered from 0, giving months 1 to 12 and days 1 to 28, so
// every date exists. Dates do not always rise with i: day 27 gives 20240128 and day 28 gives
// 20240101 again. The product stays under 36 million, within an int.
QString data(int i) {
    const int giorno = i * 360 / Righe;
    return QStringLiteral("2024%1%2").arg(giorno / 30 + 1, 2, 10, QLatin1Char('0')).arg(giorno % 28 + 1, 2, 10, QLatin1Char('0'));
}
QString conto(int i) {
    return i % OgniDieci == 0 ? Cliente : QStringLiteral("%1").arg(101 + i % (Conti - 1), 5, 10, QLatin1Char('0'));
}

struct Dati : CartellaBench {
    sqlite3* db = nullptr;

    Dati() {
        Sessione& s = sessione();
        apriAnno(s.pc, s.pr, s.mc);
        db = apriSqliteSemplice();
        // The indexes exist before the rows, so each insert maintains them. The final begin holds
        // all the inserts in one transaction, closed by the commit at the end of the constructor.
        sqlite3_exec(db,
                     "create table pc(nome primary key, descrizione);"
                     "create table mc(nome, data, documento, datadoc, protocollo, conto, dare, avere, reg, descrizione,"
                     " tipo, riferimento);"
                     "create index mcdata on mc(data); create index mcrif on mc(riferimento); begin",
                     nullptr, nullptr, nullptr);
        sqlite3_stmt* pc = nullptr;
        sqlite3_stmt* mc = nullptr;
        sqlite3_prepare_v2(db, "insert into pc values(?, ?)", -1, &pc, nullptr);
        // Protocol and kind are fixed in the statement, so parameter numbers and column positions
        // part ways: parameter 10 is the reference, the table's twelfth column.
        sqlite3_prepare_v2(db, "insert into mc values(?, ?, ?, ?, '', ?, ?, ?, ?, ?, 'mg', ?)", -1, &mc, nullptr);
        Transazione t;
        for (int i = 100; i < 100 + Conti; ++i) {
            s.pc.r2 = RecPC{};
            s.pc.r2.descrizione = QStringLiteral("Conto numero %1").arg(i);
            s.pc.r2.tipoConto = i == 100 ? QStringLiteral("c") : QStringLiteral("s");
            const QString nome = QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0'));
            if (s.pc.put(nome, PutSoloInserimento)) std::abort();
            testo(pc, 1, nome);
            testo(pc, 2, s.pc.r2.descrizione);
            sqlite3_step(pc);
            sqlite3_reset(pc);
        }
        for (int i = 0; i < Righe; ++i) {
            // A reference to the very record that put writes. It must be cleared on each pass,
            // because even lines set only the debit and odd lines only the credit, and the
            // previous amount would otherwise remain.
            RecMC& l = s.mc.r2;
            l = RecMC{};
            l.dataRegistrazione = data(i / 2 * 2);
            l.numeroDocumento = QString::number(i / 2);
            l.dataDocumento = l.dataRegistrazione;
            l.conto = conto(i);
            (i % 2 ? l.importoAvere : l.importoDare) = 100 + i / 2 % 1000;
            l.numeroRegistrazione = QString::number(i / 2 * 2 + 1);
            l.descrizione = QStringLiteral("Movimento %1").arg(i / 2);
            l.tipoOperazione = QStringLiteral("mg");
            l.chiaveData = l.dataRegistrazione + l.numeroDocumento;
            // Items of the party: an invoice line and, every other item, its collection.
            l.riferimentoPartita = l.conto + l.dataDocumento + QString::number(i / 40);
            const QString nome = QStringLiteral("%1").arg(i + 1, 8, 10, QLatin1Char('0'));
            if (s.mc.put(nome, PutSoloInserimento)) std::abort();
            rigaMc(mc, nome, l);
            testo(mc, 10, l.riferimentoPartita);
            sqlite3_step(mc);
            sqlite3_reset(mc);
        }
        if (t.commit()) std::abort();
        sqlite3_finalize(pc);
        sqlite3_finalize(mc);
        sqlite3_exec(db, "commit", nullptr, nullptr, nullptr);
    }
};

Dati& dati() {
    static Dati d;
    return d;
}

// Relies on the column order shared by both queries, positions 1 to 10. Position 0, the line's
// key, and the account description at 11 in the journal query are left to the caller.
RecMC riga(sqlite3_stmt* st) {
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
    return r;
}

void BM_DocumentoGiornale(benchmark::State& state) {
    dati();
    OpzioniGiornale o;
    o.dalla = QStringLiteral("20240101");
    o.alla = QStringLiteral("20241231");
    o.anno = QStringLiteral("2024");
    o.ragioneSociale = QStringLiteral("Prova srl");
    for (auto _ : state) {
        // Document, result and read transaction are made anew on each pass, so their construction
        // and destruction count in the time.
        DocumentoReport doc;
        RisultatoGiornale r;
        TransazioneLettura lettura;
        if (CompilaGiornale(doc, o, r).tipo != EsitoReport::Tipo::Pronto || r.ultimoNumero != Righe)
            state.SkipWithError("print failed");
    }
}
BENCHMARK(BM_DocumentoGiornale)->Unit(benchmark::kMillisecond);

void BM_SQLite_DocumentoGiornale(benchmark::State& state) {
    sqlite3* db = dati().db;
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        // Dates compare as text, and '2024' sorts before '20240101', so the range takes in the
        // whole year. The left join keeps a line even when its account has no chart row, which the
        // count check below depends on.
        sqlite3_prepare_v2(db,
                           "select mc.nome, data, documento, datadoc, protocollo, conto, dare, avere, reg, "
                           "mc.descrizione, tipo, pc.descrizione from mc left join pc on pc.nome = mc.conto "
                           "where data >= '2024' and data <= '20241231' order by data",
                           -1, &st, nullptr);
        // The printed lines of the journal: a dashed line before each registration, then each journal line
        // numbered on its first line.
        const QString trattini(99, u'-');
        QStringList righe;
        QString registrazione;
        int numero = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            const RecMC r = riga(st);
            // The empty-list test guarantees a dashed line at the top even if the first
            // registration number were empty. Afterwards a change of number is enough, because the
            // two lines of a registration share a date and have neighbouring row ids in the date
            // index.
            if (righe.isEmpty() || r.numeroRegistrazione != registrazione) righe << trattini;
            registrazione = r.numeroRegistrazione;
            const QStringList due = RigheStampatePrimaNota(r, CartellaBench::colonna(st, 0), CartellaBench::colonna(st, 11));
            // The number and a blank go before the first ten characters, another blank splits them
            // from the rest, and the second printed line follows unnumbered. The first journal
            // line starts with "0000001 ".
            righe << QStringLiteral("%1 ").arg(++numero, 7, 10, QLatin1Char('0')) + due[0].left(10) + u' ' + due[0].mid(10)
                  << due[1];
        }
        sqlite3_finalize(st);
        if (numero != Righe) state.SkipWithError("print failed");
    }
}
BENCHMARK(BM_SQLite_DocumentoGiornale)->Unit(benchmark::kMillisecond);

void BM_DocumentoEstratto(benchmark::State& state) {
    dati();
    const OpzioniStampaEstratto o{Cliente, ModoEstratto::Storico, QStringLiteral("01/01/2025"), QStringLiteral("Prova")};
    for (auto _ : state) {
        DocumentoReport doc;
        TransazioneLettura lettura;
        if (CompilaStampaEstratto(doc, o).tipo != EsitoReport::Tipo::Pronto) state.SkipWithError("print failed");
    }
}
BENCHMARK(BM_DocumentoEstratto)->Unit(benchmark::kMillisecond);

void BM_SQLite_DocumentoEstratto(benchmark::State& state) {
    sqlite3* db = dati().db;
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        // A prefix search written as a range: references begin with the account number, so
        // everything from '00100' up to but excluding '00101' is the customer's, and the index on
        // the reference serves both filter and order.
        sqlite3_prepare_v2(db,
                           "select nome, data, documento, datadoc, protocollo, conto, dare, avere, reg, descrizione, "
                           "tipo from mc where riferimento >= '00100' and riferimento < '00101' order by riferimento",
                           -1, &st, nullptr);
        QStringList righe;
        while (sqlite3_step(st) == SQLITE_ROW) righe << TestoRigaEstratto(riga(st));
        sqlite3_finalize(st);
        // One line in ten is the customer's, so exactly 10,000 must come back.
        if (righe.size() != Righe / OgniDieci) state.SkipWithError("statement failed");
    }
}
BENCHMARK(BM_SQLite_DocumentoEstratto)->Unit(benchmark::kMillisecond);

}  // namespace

// Expands to main, which must stand outside the unnamed namespace to be the program's entry point;
// it runs what the BENCHMARK lines registered.
BENCHMARK_MAIN();
