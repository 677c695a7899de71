// The readers of PlimoWrite documents on the worst file each cap lets through, and on hostile files beyond it.
//
// BM_Rtf/<case> reads, through LeggiRtf with the caps in force, an RTF file that stands on one cap: as many
// tables, rows, cells, paragraphs, pieces and characters of a paragraph, characters, pictures as the caps allow,
// the picture bytes at the file's size cap, the groups at their depth cap; and two hostile files refused, the
// rows without \intbl of a 4.5 MB file and a 32 MB file of paragraphs. `caricato` says whether it was loaded.
// BM_Html/<case> runs the check that an HTML file keeps within the caps (HtmlEntroLimiti) on the same kind of
// files, the 3,000 tables within tables among them.
// BM_Documento/<case> opens a file as "Apri" opens it (CaricaFile into the editor's document), lays the whole
// document out at the page's width and paints its first screen: HTML naming devices, a pipe and a 200 MB file
// as pictures, style sheet and background; style values no editor lays out; a camera photo and a picture of
// 5600x5600 points; a line of 1 and 2 MB without blanks and 8 MB of line ends; lists, definitions and blocks
// within one another by the thousand; paragraph separators and preformatted line ends, an attribute of 2 MB of
// ampersands, runs the editor does not break (private use, "1-"), 40 icons whose header understates a PNG of
// 5600x5600 points, a progressive JPEG of 20,000 scans, 2,000 imports of a 16 MB sheet (by one address and by
// 2,000), a sheet of 100,000 rules and one of a rule of 100,000 selectors over 20,000 paragraphs, and 100,000
// imports of a sheet without rules. BM_InserisciFoto inserts the photo as "Inserisci immagine" does and
// paints the screen twice. BM_Etichette/<case> reads a labels layout as "Apri" of the labels window does and,
// when it is accepted, lays out and draws its preview sheet.
#include "common/report/documento_report.h"
#include "common/ui/disegno_report.h"
#include "office/etichette.h"
#include "office/limiti_documento.h"
#include "office/rtf.h"
#include "office/ui/documento_qt.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QBuffer>
#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QRandomGenerator>
#include <QString>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <benchmark/benchmark.h>
#include <functional>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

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

// Words of eight letters and a blank, `caratteri` characters in all.
QByteArray Parole(qint64 caratteri) {
    QByteArray p = QByteArray("parolaa ").repeated((caratteri + 7) / 8);
    p.truncate(caratteri);
    return p;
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
        {"pezzi_paragrafo", [] { return Rtf("\\b x\\b0 y ", kLimiti.pezziParagrafoMassimi / 2); }},
        {"caratteri_paragrafo", [] { return Rtf(Parole(kLimiti.caratteriParagrafoMassimi), 1); }},
        {"caratteri", [] { return Rtf(Parole(kLimiti.caratteriParagrafoMassimi - 1) + "\\par ",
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

// ---- files opened as the word processor opens them ----

QTemporaryDir& Cartella() {
    static QTemporaryDir cartella;
    return cartella;
}

QString Scrivi(const QString& nome, const QByteArray& dati) {
    const QString percorso = Cartella().filePath(nome);
    QFile f(percorso);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(dati) != dati.size()) std::abort();
    return percorso;
}

QByteArray Codificata(const QImage& immagine, const char* formato, int qualita = -1) {
    QByteArray dati;
    QBuffer buffer(&dati);
    buffer.open(QIODevice::WriteOnly);
    immagine.save(&buffer, formato, qualita);
    return dati;
}

// A camera photo: 4000x3000 points of colours that vary as a photo's do, about 3 MB of JPEG.
const QString& Foto() {
    static const QString percorso = [] {
        QImage foto(4000, 3000, QImage::Format_RGB32);
        QRandomGenerator caso(76);
        for (int y = 0; y < foto.height(); ++y) {
            auto* riga = reinterpret_cast<QRgb*>(foto.scanLine(y));
            for (int x = 0; x < foto.width(); ++x)
                riga[x] = qRgb((x / 7 + caso.bounded(40)) & 255, (y / 5 + caso.bounded(40)) & 255, ((x + y) / 9) & 255);
        }
        return Scrivi(QStringLiteral("foto.jpg"), Codificata(foto, "JPEG", 90));
    }();
    return percorso;
}

const QString& Quadrato() {
    static const QString percorso = [] {
        QImage quadrato(5600, 5600, QImage::Format_RGB32);
        quadrato.fill(Qt::darkCyan);
        return Scrivi(QStringLiteral("quadrato.png"), Codificata(quadrato, "PNG"));
    }();
    return percorso;
}

// A picture file whose directory says 16x16 and holds a PNG of 5600x5600 points.
QByteArray Ico() {
    static const QByteArray ico = [] {
        QFile f(Quadrato());
        if (!f.open(QIODevice::ReadOnly)) std::abort();
        const QByteArray png = f.readAll();
        QByteArray r = QByteArray::fromHex("0000010001001010000001002000");
        for (const quint32 n : {quint32(png.size()), 22u})
            for (int i = 0; i < 4; ++i) r += char(n >> (8 * i));
        return r + png;
    }();
    return ico;
}

// A progressive JPEG of 2400x2400 points whose second scan is repeated 20,000 times.
QByteArray JpegScansioni() {
    QImage immagine(2400, 2400, QImage::Format_RGB32);
    immagine.fill(Qt::darkCyan);
    QByteArray dati;
    QBuffer buffer(&dati);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter scrittore(&buffer, "jpeg");
    scrittore.setProgressiveScanWrite(true);
    scrittore.write(immagine);
    const qsizetype seconda = dati.indexOf("\xFF\xDA", dati.indexOf("\xFF\xDA") + 2);
    const qsizetype terza = dati.indexOf("\xFF\xDA", seconda + 2);
    return dati.insert(terza, dati.mid(seconda, terza - seconda).repeated(20000));
}

// A pipe nobody writes into, and a file of 200 MB (without its blocks on the disk).
QString Pipe() {
    const QString percorso = Cartella().filePath(QStringLiteral("pipe"));
    if (!QFile::exists(percorso) && ::mkfifo(QFile::encodeName(percorso).constData(), 0600) != 0) std::abort();
    return percorso;
}
QString Grande() {
    const QString percorso = Cartella().filePath(QStringLiteral("grande.png"));
    QFile f(percorso);
    if (!f.open(QIODevice::WriteOnly) || !f.resize(200LL * 1024 * 1024)) std::abort();
    return percorso;
}

QByteArray Pagina(const QByteArray& corpo) { return "<html><body>" + corpo + "</body></html>"; }

struct CasoDocumento {
    QString nome;
    std::function<QString()> file;
};

const std::vector<CasoDocumento>& CasiDocumento() {
    static const std::vector<CasoDocumento> casi = {
        {"img_dev_zero", [] { return Scrivi("img.htm", Pagina("<img src=\"/dev/zero\"><img src=\"file:///dev/urandom\">x")); }},
        {"link_dev_zero", [] { return Scrivi("link.htm", "<html><head><link rel=\"stylesheet\" href=\"/dev/zero\"></head><body>x</body></html>"); }},
        {"sfondo_dev_zero", [] { return Scrivi("sfondo.htm", "<html><body background=\"/dev/zero\"><p style=\"background-image:url(/dev/zero)\">x</p></body></html>"); }},
        {"img_pipe", [] { return Scrivi("pipe.htm", Pagina("<img src=\"" + Pipe().toUtf8() + "\">x")); }},
        {"img_200_MB", [] { return Scrivi("grande.htm", Pagina("<img src=\"" + Grande().toUtf8() + "\">x")); }},
        {"interlinea", [] { return Scrivi("interlinea.htm", Pagina(QByteArray(
            "<p style=\"line-height:100000000%\">x<br>y</p><p style=\"line-height:2147483647%\">x<br>y</p>"
            "<p style=\"line-height:1e9px\">x<br>y</p>").repeated(3))); }},
        {"stili", [] { return Scrivi("stili.htm", Pagina(QByteArray(
            "<p style=\"margin-left:1e9px;text-indent:-1e9px;font-size:1e9pt;letter-spacing:1e9px;word-spacing:1e9px\">"
            "x y</p><table cellpadding=\"1000000000\" border=\"1000000000\"><tr><td width=\"1000000000\">x</td></tr></table>"
            "<style>p { padding: 1e9px; margin-top: 99999999em }</style>").repeated(3))); }},
        {"foto_4000x3000", [] { Foto(); return Scrivi("foto.htm", Pagina("<img src=\"foto.jpg\">")); }},
        {"png_5600x5600", [] { return Scrivi("quadrato.htm", Pagina("<img src=\"" + Quadrato().toUtf8() + "\">")); }},
        {"riga_1_MB", [] { return Scrivi("riga1.txt", QByteArray(1024 * 1024, 'x')); }},
        {"riga_2_MB", [] { return Scrivi("riga2.txt", QByteArray(2 * 1024 * 1024, 'x')); }},
        {"a_capo_8_MB", [] { return Scrivi("acapo.txt", QByteArray(8 * 1024 * 1024, '\n')); }},
        {"testo_al_limite", [] { return Scrivi("limite.txt", (Parole(kLimiti.caratteriMassimi / 20 - 1) + "\n").repeated(20)); }},
        {"parole_al_limite", [] {
             const QByteArray parola = QByteArray(kLimiti.caratteriParolaMassimi, 'x') + ' ';
             return Scrivi("parole.rtf", Rtf(parola.repeated(20) + "\\par ", kLimiti.caratteriMassimi / parola.size() / 20)); }},
        {"ul_li_20000", [] { return Scrivi("ul.htm", Pagina(QByteArray("<ul><li>x").repeated(20000))); }},
        {"dl_dd_20000", [] { return Scrivi("dl.htm", Pagina(QByteArray("<dl><dd>x").repeated(20000))); }},
        {"div_45000", [] { return Scrivi("div.htm", Pagina(QByteArray("<div>x").repeated(45000))); }},
        {"annidati_al_limite", [] { return Scrivi("annidati.htm", "<html><body>" + QByteArray("<ul><li>x").repeated(kLimiti.elementiAnnidatiMassimi / 2 - 1) + "</body></html>"); }},
        // What the editor lays out rather than what a parser sees: paragraph separators in text, RTF, HTML and
        // preformatted text, a decoding that once went back over the attribute, runs the editor never breaks,
        // pictures whose headers understate them or whose scans repeat, style sheets by the thousand.
        {"separatori_12_MB", [] { return Scrivi("separatori.txt", (QString(QChar::ParagraphSeparator).repeated(199990) + '\n').repeated(20).toUtf8()); }},
        {"separatori_rtf", [] { return Scrivi("separatori.rtf", Rtf("x\\u8233?", 200000)); }},
        {"separatori_htm", [] { return Scrivi("separatori.htm", Pagina(QString(QChar::ParagraphSeparator).repeated(1000000).toUtf8())); }},
        {"pre_a_capo_4_MB", [] { return Scrivi("pre.htm", Pagina(("<pre>" + QByteArray(200000, '\n') + "</pre>").repeated(20))); }},
        {"ampersand_2_MB", [] { return Scrivi("ampersand.htm", Pagina("<p title=\"" + QByteArray(2 * 1024 * 1024, '&') + "\">x</p>")); }},
        {"uso_privato", [] { return Scrivi("privato.htm", Pagina((QString(QChar(0xE000)).repeated(199990) + "<br>").repeated(20).toUtf8())); }},
        {"thai_20_paragrafi", [] { return Scrivi("thai.txt", (QString(QChar(0x0E01)).repeated(199990) + '\n').repeated(20).toUtf8()); }},
        {"uno_trattino", [] { return Scrivi("trattini.rtf", Rtf(QByteArray("1-").repeated(99995) + "\\par ", 3)); }},
        {"ico_bugiarde_40", [] { return Scrivi("ico.htm", Pagina(QByteArray("<img src=\"data:image/x-icon;base64," + Ico().toBase64() + "\">").repeated(40))); }},
        {"jpeg_scansioni", [] { return Scrivi("scansioni.htm", Pagina("<img src=\"data:image/jpeg;base64," + JpegScansioni().toBase64() + "\">")); }},
        {"fogli_import_2000", [] {
             Scrivi("grande.css", "p { color: red }" + QByteArray(16 * 1024 * 1024, ' '));
             return Scrivi("import.htm", "<html><head><style>" + QByteArray("@import \"grande.css\";").repeated(2000) + "</style></head><body><p>x</p></body></html>"); }},
        {"foglio_pre_a_capo_3_MB", [] {
             Scrivi("pre.css", "p { white-space: pre }");
             return Scrivi("fogliopre.htm", "<html><head><link rel=\"stylesheet\" type=\"text/css\" href=\"pre.css\"></head><body><p>" + QByteArray(3 * 1024 * 1024, '\n') + "x</p></body></html>"); }},
        {"foglio_100000_regole", [] {
             QByteArray regole;
             for (int i = 0; i < 100000; ++i) regole += ".c" + QByteArray::number(i) + "{color:red}";
             Scrivi("regole.css", regole);
             return Scrivi("regole.htm", "<html><head><link rel=\"stylesheet\" type=\"text/css\" href=\"regole.css\"></head><body>" + QByteArray("<p>x</p>").repeated(20000) + "</body></html>"); }},
        {"foglio_100000_selettori", [] {
             QByteArray selettori;
             for (int i = 0; i < 100000; ++i) selettori += ".c" + QByteArray::number(i) + ",";
             Scrivi("selettori.css", selettori + "p{color:red}");
             return Scrivi("selettori.htm", "<html><head><link rel=\"stylesheet\" type=\"text/css\" href=\"selettori.css\"></head><body>" + QByteArray("<p>x</p>").repeated(20000) + "</body></html>"); }},
        {"import_senza_regole_100000", [] {
             Scrivi("vuoto.css", "/* nessuna regola */");
             QByteArray import;
             for (int i = 0; i < 100000; ++i) import += "@import \"vuoto.css?" + QByteArray::number(i) + "\";";
             return Scrivi("vuoti.htm", "<html><head><style>" + import + "</style></head><body><p>x</p></body></html>"); }},
        {"import_16_MB_2000_indirizzi", [] {
             Scrivi("grande.css", "p { color: red }" + QByteArray(16 * 1024 * 1024, ' '));
             QByteArray import;
             for (int i = 0; i < 2000; ++i) import += "@import \"grande.css?" + QByteArray::number(i) + "\";";
             return Scrivi("indirizzi.htm", "<html><head><style>" + import + "</style></head><body><p>x</p></body></html>"); }},
        // Selectors of many parts, and elements of many attributes or class names, each gone through by every
        // rule the editor matches.
        {"selettore_200000_parti", [] {
             return Scrivi("composto.htm", Pagina("<style>" + QByteArray(".c").repeated(200000) + "{color:red}</style>" +
                                                 QByteArray("<p class=c>x</p>").repeated(20000))); }},
        {"classi_50000_per_elemento", [] {
             QByteArray regole;
             for (int i = 0; i < 1900; ++i) regole += ".a" + QByteArray::number(i) + "{color:red}";
             return Scrivi("classi.htm", Pagina("<style>" + regole + "</style>" +
                                               QByteArray("<p class=\"" + QByteArray("x ").repeated(50000) + "\">y</p>").repeated(30))); }},
        {"attributi_30000_per_elemento", [] {
             QByteArray regole;
             for (int i = 0; i < 1900; ++i) regole += ".a" + QByteArray::number(i) + "{color:red}";
             return Scrivi("attributi.htm", Pagina("<style>" + regole + "</style>" +
                                                  QByteArray("<p " + QByteArray("b=1 ").repeated(30000) + ">y</p>").repeated(30))); }},
    };
    return casi;
}

// Lays the whole document out at the page's width and paints its first screen, as the editor does.
void Mostra(QTextDocument& doc) {
    doc.setTextWidth(640);
    doc.documentLayout()->documentSize();
    static QImage schermo(800, 1000, QImage::Format_RGB32);
    QPainter p(&schermo);
    doc.drawContents(&p, QRectF(0, 0, 800, 1000));
}

void BM_Documento(benchmark::State& stato) {
    const CasoDocumento& caso = CasiDocumento()[stato.range(0)];
    const QString percorso = caso.file();
    bool caricato = false;
    LimiteSuperato superato = LimiteSuperato::Nessuno;
    for (auto _ : stato) {
        DocumentoScrittura doc;
        int attributi[NumeroAttributiPagina];
        RecPagina pagina;
        caricato = CaricaFile(doc, percorso, FormatoPerCaricare(percorso), attributi, pagina, &superato) == EsitoCaricamentoFile::Caricato;
        Mostra(doc);
    }
    stato.SetLabel((caso.nome + MotivoRifiuto(superato)).toStdString());
    stato.counters["caricato"] = caricato;
}
BENCHMARK(BM_Documento)->DenseRange(0, int(CasiDocumento().size()) - 1)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_InserisciFoto(benchmark::State& stato) {
    bool inserita = false;
    for (auto _ : stato) {
        DocumentoScrittura doc;
        QTextCursor c(&doc);
        inserita = InserisciImmagine(c, Foto());
        Mostra(doc);
        QElapsedTimer ridisegno;
        ridisegno.start();
        Mostra(doc);  // a repaint finds the picture decoded
        stato.counters["ridisegno_ms"] = double(ridisegno.nsecsElapsed()) / 1e6;
    }
    stato.counters["caricato"] = inserita;
}
BENCHMARK(BM_InserisciFoto)->Unit(benchmark::kMillisecond)->Iterations(1);

// ---- labels layouts ----

QByteArray Layout(const QByteArray& foglio, const QByteArray& griglia, const QByteArray& misure, const QByteArray& carattere,
                  const QByteArray& dimensione, const QByteArray& riga) {
    return foglio + "\r\n" + griglia + "\r\n" + misure + "\r\n" + carattere + "\r\n" + dimensione +
           "\r\nFalse\r\nFalse\r\nFalse\r\nFalse\r\n 6 \r\n" + (riga + "\r\n").repeated(5);
}

struct CasoEtichette {
    const char* nome;
    QByteArray layout;
};

const std::vector<CasoEtichette>& CasiEtichette() {
    static const std::vector<CasoEtichette> casi = {
        {"nome_carattere_60000", Layout("1\r\n 0", "3\r\n8", " 700 \r\n 371 \r\n 0 \r\n 0 ", QByteArray(60000, 'A'), " 10 ", "riga")},
        {"righe_12000_su_99x99", Layout("4\r\n 999", "99\r\n99", " 990 \r\n 990 \r\n 0 \r\n 0 ", "Courier New", " 10 ", QByteArray(12000, 'x'))},
        {"dimensione_1638_su_999_mm", Layout("4\r\n 999", "1\r\n1", " 9990 \r\n 9990 \r\n 0 \r\n 0 ", "Courier New", " 1638 ", "x")},
        // The most a sheet lets through: 99x99 labels of 10 mm at 4 points, each full.
        {"al_limite_99x99", Layout("4\r\n 999", "99\r\n99", " 100 \r\n 100 \r\n 0 \r\n 0 ", "Courier New", " 4 ", QByteArray(21, 'x'))},
    };
    return casi;
}

void BM_Etichette(benchmark::State& stato) {
    const CasoEtichette& caso = CasiEtichette()[stato.range(0)];
    bool caricato = false;
    for (auto _ : stato) {
        LayoutEtichette l;
        caricato = LeggiLayoutEtichette(caso.layout, l) == 20 && ControllaLayoutEtichette(l).riga < 0;
        if (!caricato) continue;
        DocumentoReport doc;
        ImpaginaEtichette(doc, l, QList<QString>(l.colonne * l.righe, EtichettaManuale(l.testo)), true);
        QImage foglio(800, 1100, QImage::Format_RGB32);
        QPainter p(&foglio);
        p.scale(0.1, 0.1);
        DisegnaPagina(p, doc.pagine().first());
    }
    stato.SetLabel(caso.nome);
    stato.counters["caricato"] = caricato;
}
BENCHMARK(BM_Etichette)->DenseRange(0, int(CasiEtichette().size()) - 1)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication applicazione(argc, argv);
    UsaMisuraQt();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
