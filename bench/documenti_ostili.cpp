// The readers of PlimoWrite documents on the worst file each cap lets through, and on hostile files beyond it.
//
// BM_Rtf/<case> reads, through LeggiRtf with the caps in force, an RTF file that stands on one cap: as many
// tables, rows, cells, paragraphs, pieces and characters of a paragraph, characters, pictures as the caps allow,
// the picture bytes at the file's size cap, the groups at their depth cap; and two hostile files refused, the
// rows without \intbl of a 4.5 MB file and a 32 MB file of paragraphs. `caricato` says whether it was loaded.
// BM_Html/<case> runs the check that an HTML file keeps within the caps (HtmlEntroLimiti) on the same kind of
// files, the 3,000 tables within tables among them. The editor's filling and layout of what was loaded are
// measured apart from here (they need the windows' library).
#include "office/limiti_documento.h"
#include "office/rtf.h"

#include <QByteArray>
#include <QString>
#include <benchmark/benchmark.h>
#include <functional>
#include <vector>

namespace {

using namespace plimo;

const LimitiDocumento kLimiti;

QByteArray Rtf(const QByteArray& pezzo, qint64 volte, const QByteArray& dopo = {}) {
    return "{\\rtf1 " + pezzo.repeated(volte) + dopo + "}";
}

QByteArray Riga(int celle) {
    QByteArray r = "\\trowd";
    for (int i = 1; i <= celle; ++i) r += "\\cellx" + QByteArray::number(i * 100);
    return r + "\\intbl" + QByteArray(" x\\cell").repeated(celle) + "\\row ";
}

struct CasoRtf {
    const char* nome;
    std::function<QByteArray()> dati;
};

const std::vector<CasoRtf>& CasiRtf() {
    static const std::vector<CasoRtf> casi = {
        {"tabelle", [] { return Rtf(Riga(1) + "\\pard y\\par ", kLimiti.tabelleMassime); }},
        {"righe", [] { return Rtf(Riga(4), kLimiti.righeMassime, "\\pard"); }},
        {"celle", [] { return Rtf(Riga(63), kLimiti.celleTotaliMassime / 63, "\\pard"); }},
        {"paragrafi", [] { return Rtf("testo di un paragrafo\\par ", kLimiti.paragrafiMassimi - 1); }},
        {"pezzi_paragrafo", [] { return Rtf("\\b x\\b0 y", kLimiti.pezziParagrafoMassimi / 2); }},
        {"caratteri_paragrafo", [] { return Rtf(QByteArray(kLimiti.caratteriParagrafoMassimi, 'x'), 1); }},
        {"caratteri", [] { return Rtf(QByteArray(kLimiti.caratteriParagrafoMassimi - 1, 'x') + "\\par ",
                                      kLimiti.caratteriMassimi / kLimiti.caratteriParagrafoMassimi); }},
        {"immagini", [] { return Rtf("{\\pict\\pngblip " + QByteArray("89504e47").repeated(8) + "}", kLimiti.immaginiMassime); }},
        {"byte_immagine", [] { return Rtf("{\\pict\\pngblip " + QByteArray("89504e47").repeated((kLimiti.byteMassimi - 64) / 8) + "}", 1); }},
        {"profondita", [] { return "{\\rtf1 " + QByteArray(kLimiti.profonditaMassima - 1, '{') + "x" +
                                   QByteArray(kLimiti.profonditaMassima - 1, '}') + "}"; }},
        {"righe_senza_intbl_4_5_MB", [] { return Rtf("x\\cell\\row ", 4500000 / 11); }},
        {"paragrafi_32_MB", [] { return Rtf("x\\par ", (kLimiti.byteMassimi - 16) / 6); }},
    };
    return casi;
}

void BM_Rtf(benchmark::State& stato) {
    const CasoRtf& caso = CasiRtf()[stato.range(0)];
    const QByteArray dati = caso.dati();
    bool caricato = false;
    for (auto _ : stato) {
        DocumentoTesto d;
        caricato = LeggiRtf(dati, d, kLimiti);
        benchmark::DoNotOptimize(d);
    }
    stato.SetLabel(caso.nome);
    stato.counters["caricato"] = caricato;
    stato.counters["MB"] = dati.size() / 1048576.0;
}
BENCHMARK(BM_Rtf)->DenseRange(0, 11)->Unit(benchmark::kMillisecond);

struct CasoHtml {
    const char* nome;
    std::function<QString()> dati;
};

QString Html(const QString& pezzo, qint64 volte, const QString& prima = {}, const QString& dopo = {}) {
    return QStringLiteral("<html><body>") + prima + pezzo.repeated(volte) + dopo + QStringLiteral("</body></html>");
}

const std::vector<CasoHtml>& CasiHtml() {
    static const std::vector<CasoHtml> casi = {
        {"tabelle_annidate", [] { return Html("<table><tr><td>", kLimiti.tabelleAnnidateMassime, {},
                                              QString("x") + QString("</td></tr></table>").repeated(kLimiti.tabelleAnnidateMassime)); }},
        {"3000_tabelle_annidate", [] { return Html("<table><tr><td>", 3000, {}, "x"); }},
        {"tabelle", [] { return Html("<table><tr><td>x</td></tr></table>", kLimiti.tabelleMassime); }},
        {"celle", [] { return Html("<tr>" + QString("<td>x</td>").repeated(50) + "</tr>", kLimiti.celleTotaliMassime / 50, "<table>", "</table>"); }},
        {"paragrafi", [] { return Html("<p>testo di un paragrafo</p>", kLimiti.paragrafiMassimi - 2); }},
        {"immagini", [] { return Html("<img src=\"data:image/png;base64," + QString(64, 'A') + "\">", kLimiti.immaginiMassime); }},
        {"byte_immagine", [] { return Html("<img src=\"data:image/png;base64," + QString(kLimiti.byteImmagineMassimi * 4 / 3, 'A') + "\">", 1); }},
        {"paragrafi_32_MB", [] { return Html("<p>x</p>", kLimiti.byteMassimi / 8 - 4); }},
    };
    return casi;
}

void BM_Html(benchmark::State& stato) {
    const CasoHtml& caso = CasiHtml()[stato.range(0)];
    const QString html = caso.dati();
    bool entro = false;
    for (auto _ : stato) benchmark::DoNotOptimize(entro = HtmlEntroLimiti(html, kLimiti));
    stato.SetLabel(caso.nome);
    stato.counters["caricato"] = entro;
    stato.counters["MB"] = html.size() / 1048576.0;
}
BENCHMARK(BM_Html)->DenseRange(0, 7)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
