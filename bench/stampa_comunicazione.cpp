// The print of a VAT communication file: the document of a file of 1.000 D records (six full invoices each,
// the largest section page) built page by page, against reading the same file line by line, which is all the
// print does besides drawing (the plain twin, named as the SQLite twins are so that the two pair). The
// drawing's cost reads as the ratio.
#include "common/report/documento_report.h"
#include "vatcomm/stampa_comunicazione.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

namespace {

using namespace plimo;

constexpr int RecordD = 1000;

QString Record(const QString& inizio, const QString& unita = {}) {
    QString r = inizio.leftJustified(89, u' ') + unita;
    return r.leftJustified(1897, u' ') + u'A';
}

QString Unita(int documento, int campo, const QString& valore) {
    return QStringLiteral("FE%1%2").arg(documento, 3, 10, QLatin1Char('0')).arg(campo, 3, 10, QLatin1Char('0')) +
           valore.rightJustified(16, u' ');
}

struct FileProva {
    QTemporaryDir dir;
    QString percorso = dir.filePath(QStringLiteral("prova.spe"));

    FileProva() {
        QFile f(percorso);
        if (!f.open(QIODevice::WriteOnly)) std::abort();
        QString a = Record(QStringLiteral("A"));
        a.replace(15, 5, QStringLiteral("NSP00"));
        a.replace(529, 3, QStringLiteral("F10"));
        QStringList righe{a, Record(QStringLiteral("B12345678903"))};
        for (int i = 0; i < RecordD; ++i) {
            QString unita;
            for (int d = 1; d <= 6; ++d)
                unita += Unita(d, 1, QStringLiteral("01234567897")) + Unita(d, 2, QStringLiteral("RSSMRA80A01H501U")) +
                         Unita(d, 4, QStringLiteral("1")) + Unita(d, 8, QStringLiteral("31122013")) +
                         Unita(d, 9, QStringLiteral("FT/%1").arg(i)) + Unita(d, 10, QStringLiteral("1234567")) +
                         Unita(d, 11, QStringLiteral("271604"));
            righe << Record(QStringLiteral("D12345678903    %1").arg(i + 1, 8, 10, QLatin1Char('0')), unita);
        }
        righe << Record(QStringLiteral("E12345678903    00001001"), QStringLiteral("TA004001") +
                                                                       QString::number(RecordD * 6).rightJustified(16))
              << Record(QStringLiteral("Z"));
        for (const QString& r : righe) f.write(r.toLatin1() + "\r\n");
    }
};

FileProva& file() {
    static FileProva f;
    return f;
}

void BM_StampaComunicazione(benchmark::State& state) {
    const QString percorso = file().percorso;
    for (auto _ : state) {
        DocumentoReport doc;
        const EsitoReport esito = StampaComunicazione(percorso, doc);
        if (esito.tipo != EsitoReport::Tipo::Pronto || doc.numeroPagine() != RecordD + 3)
            state.SkipWithError("print failed");
        benchmark::DoNotOptimize(doc);
    }
}
BENCHMARK(BM_StampaComunicazione)->Unit(benchmark::kMillisecond);

void BM_SQLite_StampaComunicazione(benchmark::State& state) {
    const QString percorso = file().percorso;
    for (auto _ : state) {
        QFile f(percorso);
        if (!f.open(QIODevice::ReadOnly)) state.SkipWithError("open failed");
        qint64 byte = 0;
        while (!f.atEnd()) byte += f.readLine(1901).size();
        benchmark::DoNotOptimize(byte);
    }
}
BENCHMARK(BM_SQLite_StampaComunicazione)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
