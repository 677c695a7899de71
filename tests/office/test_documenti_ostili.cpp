// Damaged and hostile documents: the RTF reader on randomly damaged copies of a saved document; the RTF, HTML
// and text files that go beyond a cap, or name devices, pipes and style values the editor cannot lay out, each
// loaded within the caps or refused with the message naming the cap; the inserts; the labels layouts.
#include "../accounts/piano_prova.h"

#include "banco_prova.h"
#include "common/ui/menu_contesto.h"
#include "common/ui/disegno_report.h"
#include "common/ui/registro_finestre.h"
#include "office/etichette.h"
#include "office/limiti_documento.h"
#include "office/rtf.h"
#include "office/stato_scrittura.h"
#include "office/ui/ZQWRITE.h"
#include "office/ui/documento_qt.h"
#include "office/ui/pagina_rtf.h"
#include "shell/ui/tabella_finestre.h"

#include "office/etichette.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QMouseEvent>
#include <QTextDocument>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextFragment>
#include <QTextTable>
#include <QTemporaryDir>
#include <QUrl>

#include <cctype>
#include <cstring>
#include <functional>
#include <random>

#include <sys/stat.h>
#include <unistd.h>

namespace plimo::prova {
namespace {

QByteArray Png() {
    QImage immagine(4, 3, QImage::Format_RGB32);
    immagine.fill(Qt::blue);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    immagine.save(&buffer, "PNG");
    return png;
}

// A document as the word processor saves it: text in two formats, two fields, a table with lines and a picture.
QByteArray DocumentoSalvato() {
    Pezzo testo;
    testo.testo = "Gentile cliente ";
    Pezzo grassetto = testo;
    grassetto.testo = "importante";
    grassetto.formato.grassetto = true;
    grassetto.formato.colore = 0xFF0000;
    Pezzo campo;
    campo.tipo = Pezzo::Tipo::Campo;
    campo.testo = "[Indirizzo]";
    Pezzo cap = campo;
    cap.testo = "[Cap]";
    Pezzo immagine;
    immagine.tipo = Pezzo::Tipo::Immagine;
    immagine.immagine = Png();
    immagine.larghezza = 600;
    immagine.altezza = 450;
    Paragrafo primo;
    primo.pezzi = {testo, grassetto, campo};
    Paragrafo secondo;
    secondo.allineamento = AllineamentoParagrafo::Destra;
    secondo.tabulazioni = {1134};
    secondo.pezzi = {cap, testo, immagine};
    auto tabella = std::make_shared<Tabella>();
    tabella->bordiCelle = {2000, 4000};
    tabella->stileBordo = StileBordo::Continuo;
    tabella->spessoreBordo = 15;
    tabella->righe = {{{primo}, {Paragrafo{}}}, {{Paragrafo{}}, {secondo}}};
    DocumentoTesto d;
    d.attributi[0] = 11906;
    d.blocchi = {Blocco{primo, nullptr}, Blocco{Paragrafo{}, tabella}, Blocco{secondo, nullptr}};
    return ScriviRtf(d);
}

// The control word that starts at `i` (the backslash), with its number and delimiting blank.
qsizetype FineParola(const QByteArray& d, qsizetype i) {
    qsizetype j = i + 1;
    while (j < d.size() && (std::isalnum(static_cast<uchar>(d[j])) || d[j] == '-')) ++j;
    if (j < d.size() && d[j] == ' ') ++j;
    return std::max(j, i + 2);
}

// One damage of `d`: a byte changed, a cut, a brace repeated or dropped, a control word repeated or dropped.
void Danneggia(QByteArray& d, std::mt19937& caso) {
    if (d.isEmpty()) return;
    const auto a = [&](qsizetype n) { return qsizetype(std::uniform_int_distribution<qsizetype>(0, n - 1)(caso)); };
    const auto cerca = [&](const char* caratteri) {
        for (int prova = 0; prova < 64; ++prova) {
            const qsizetype i = a(d.size());
            if (std::strchr(caratteri, d[i])) return i;
        }
        return qsizetype(-1);
    };
    switch (a(6)) {
    case 0: d[a(d.size())] = char(a(256)); break;
    case 1: d.truncate(a(d.size())); break;
    case 2: if (const qsizetype i = cerca("{}"); i >= 0) d.insert(i, d[i]); break;
    case 3: if (const qsizetype i = cerca("{}"); i >= 0) d.remove(i, 1); break;
    case 4:
        if (const qsizetype i = cerca("\\"); i >= 0) {
            const QByteArray parola = d.mid(i, FineParola(d, i) - i);
            d.insert(i, parola.repeated(1 + int(a(3))));
        }
        break;
    default:
        if (const qsizetype i = cerca("\\"); i >= 0) d.remove(i, FineParola(d, i) - i);
        break;
    }
}

TEST(DocumentiOstili, CampoCheAttraversaUnParagrafo) {
    DocumentoTesto d;
    ASSERT_TRUE(LeggiRtf("{\\rtf1 {\\field{\\*\\fldinst PLIMOCAMPO}{\\fldrslt x\\par y}}}", d));
    ASSERT_EQ(d.blocchi.size(), 2);
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(d.blocchi[i].paragrafo.pezzi.size(), 1) << i;
        EXPECT_EQ(d.blocchi[i].paragrafo.pezzi[0].tipo, Pezzo::Tipo::Campo) << i;
        EXPECT_EQ(d.blocchi[i].paragrafo.pezzi[0].testo, i == 0 ? "x" : "y");
    }
    // A picture inside the field's text ends its piece in the same way.
    ASSERT_TRUE(LeggiRtf("{\\rtf1 {\\field{\\*\\fldinst PLIMOCAMPO}{\\fldrslt x{\\pict\\pngblip 0102}y}}\\cell}", d));
    QTextDocument doc;
    RiempiDocumento(doc, d);
    EXPECT_EQ(doc.toPlainText().remove(QChar::ObjectReplacementCharacter).trimmed(), "xy");
}

// Damaged copies of a saved document, read the way "Apri" reads them: each is loaded (and what was loaded lays
// out and is saved again) or refused with the editor's text untouched; none ends the program.
TEST(DocumentiOstili, CopieDanneggiateCaricateORifiutate) {
    QTemporaryDir cartella;
    const QByteArray originale = DocumentoSalvato();
    std::mt19937 caso(70);
    int caricati = 0, rifiutati = 0;
    for (int copia = 0; copia < 150; ++copia) {
        QByteArray dati = originale;
        const int danni = 1 + copia % 3;
        for (int i = 0; i < danni; ++i) Danneggia(dati, caso);
        const QString percorso = cartella.filePath(QStringLiteral("copia.rtf"));
        QFile f(percorso);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(dati);
        f.close();
        DocumentoScrittura doc;
        doc.setPlainText("prima");
        int attributi[NumeroAttributiPagina] = {};
        RecPagina pagina;
        const EsitoCaricamentoFile esito = CaricaFile(doc, percorso, FormatoDocumento::Rtf, attributi, pagina);
        if (esito == EsitoCaricamentoFile::NonCaricabile) {
            ++rifiutati;
            EXPECT_EQ(doc.toPlainText(), "prima") << copia;
            continue;
        }
        ASSERT_EQ(esito, EsitoCaricamentoFile::Caricato) << copia;
        ++caricati;
        doc.setTextWidth(600);
        EXPECT_GT(doc.documentLayout()->documentSize().height(), 0) << copia;
        DocumentoTesto riletto;
        EXPECT_TRUE(LeggiRtf(ScriviRtf(LeggiDocumento(doc)), riletto)) << copia << ": what was loaded saves";
    }
    EXPECT_GT(caricati, 15);
    EXPECT_GT(rifiutati, 15);
}

class Ostili : public ConPiano {
protected:
    void SetUp() override {
        ConPiano::SetUp();
        statoScrittura() = StatoScrittura{};
        RegistraFinestre();
        RegistroFinestre::istanza().impostaModaleSenzaAttesa(true);
    }
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            w->hide();
            if (w->windowType() != Qt::Popup) w->deleteLater();
        }
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        RegistroFinestre::istanza().impostaModaleSenzaAttesa(false);
        ConPiano::TearDown();
    }
    QString scrivi(const QString& nome, const QByteArray& dati) {
        const QString percorso = cartella.percorso() + nome;
        QFile f(percorso);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(dati);
        return percorso;
    }
    // Opens the file `nome` of `dati` with "Apri" over a text of the user's: loaded without a word (but the one
    // naming the pictures left out, when some could not be read), or refused with the message naming `motivo`
    // and the text left as it was.
    QString apri(ZQWRITE& w, const char* nome, const QByteArray& dati, const char* motivo) {
        w.VisualWriter1()->setPlainText("testo mio");
        servizi.messaggi.clear();
        const QString percorso = scrivi(QString::fromLatin1(nome), dati);
        w.ApriDocumento(percorso);
        if (!motivo) {
            const QString lasciate = "Il file " + percorso + QString::fromUtf8(" è stato caricato senza ");
            if (!servizi.messaggi.empty() && servizi.messaggi.back().testo.startsWith(lasciate)) servizi.messaggi.pop_back();
            EXPECT_TRUE(servizi.messaggi.empty()) << (servizi.messaggi.empty() ? QString() : servizi.messaggi.back().testo).toStdString();
        } else {
            EXPECT_EQ(servizi.messaggi.size(), 1u);
            if (!servizi.messaggi.empty()) {
                EXPECT_EQ(servizi.messaggi.back().testo, "Impossibile caricare il file: " + percorso + " (" + QString::fromUtf8(motivo) + ")");
            }
            EXPECT_EQ(w.VisualWriter1()->toPlainText(), "testo mio");
        }
        return percorso;
    }
};

QByteArray Ripeti(const QByteArray& prima, const QByteArray& pezzo, int volte, const QByteArray& dopo) {
    return prima + pezzo.repeated(volte) + dopo;
}

// Words of six letters and a blank, `caratteri` characters in all.
QByteArray Parole(int caratteri) {
    QByteArray p = QByteArray("parola ").repeated(caratteri / 7 + 1);
    p.truncate(caratteri);
    return p;
}

// Each file beyond a cap is refused with the message and leaves the text as it was; each file just within the
// caps, or whose harm is left out (a picture that is none), loads. (Every cap of the RTF reader, on and just
// beyond it, is in the reader's own tests.)
TEST_F(Ostili, FileOltreILimitiRifiutatiConIlMessaggio) {
    auto* w = dynamic_cast<ZQWRITE*>(MostraFinestra(QStringLiteral("ZQWRITE")));
    ASSERT_NE(w, nullptr);
    const LimitiDocumento l;
    const QByteArray png = Png().toBase64();
    const QByteArray immagine = "<img src=\"data:image/png;base64," + png + "\">";
    const QByteArray nonImmagine = "<img src='data:image/png;base64," + QByteArray(3000, 'A') + "'>";
    const QByteArray nonBase64 = "<img src=\"data:image/png,not a picture\">";
    const auto annidate = [](int n) {
        return Ripeti("<html><body>", "<table border=1><tr><td>", n, "x" + QByteArray("</td></tr></table>").repeated(n));
    };
    const auto riga = [](int celle) { return "\\trowd" + QByteArray("\\cellx100").repeated(celle) + "\\intbl" + QByteArray(" x\\cell").repeated(celle) + "\\row "; };
    // Each refusal names its cause after the path.
    const struct {
        const char* nome;
        QByteArray dati;
        const char* motivo;  // nullptr: loaded
    } casi[] = {
        {"nested.htm", annidate(3000), "troppe tabelle una dentro l'altra"},
        {"nested20.htm", annidate(20), "troppe tabelle una dentro l'altra"},
        {"nestedok.htm", annidate(l.tabelleAnnidateMassime), nullptr},
        {"tables.htm", Ripeti("<html><body>", "<table><tr><td>x</td></tr></table>", l.tabelleMassime + 1, ""), "troppe tabelle"},
        {"rows.htm", Ripeti("<table>", "<tr><td>x</td></tr>", l.righeMassime + 1, "</table>"), "troppe righe di tabella"},
        {"span.htm", "<table><tr><td colspan=100000>x</td></tr></table>", "troppe celle in una riga"},
        {"rowspan.htm", "<table><tr><td rowspan=\"9999999\">x</td></tr></table>", "troppe righe di tabella"},
        {"cells.htm", Ripeti("<table>", "<tr>" + QByteArray("<td>x</td>").repeated(50) + "</tr>", l.celleTotaliMassime / 50 + 1, "</table>"), "troppe celle di tabella"},
        {"pictures.htm", Ripeti("<html><body>", immagine, l.immaginiMassime + 1, ""), "troppe immagini"},
        {"picture.htm", "<html><body>" + immagine + "</body></html>", nullptr},
        {"notapicture.htm", "<html><body>prima" + nonImmagine + nonBase64 + "dopo</body></html>", nullptr},
        {"pieces.htm", Ripeti("<p>", "<b>x</b>y ", l.pezziParagrafoMassimi + 1, "</p>"), "troppi cambi di formato in un paragrafo"},
        {"paragraphs.htm", QByteArray("<br>").repeated(l.paragrafiMassimi + 1), "troppi paragrafi"},
        {"word.htm", Parole(l.caratteriParagrafoMassimi + 1), "paragrafo troppo lungo"},
        {"comment.htm", "<!-- <table><table><table><table><table><table><table><table><table><table><table> -->x", nullptr},
        // A row outside a table is a table of its own.
        {"rows.rtf", Ripeti("{\\rtf1 ", "x\\cell\\row ", l.righeMassime + 1, "}"), "troppe tabelle"},
        {"cellsnointbl.rtf", Ripeti("{\\rtf1 ", "x\\cell ", l.celleTotaliMassime + 1, "}"), "troppe tabelle"},
        {"tablerows.rtf", Ripeti("{\\rtf1 ", riga(1), l.righeMassime + 1, "}"), "troppe righe di tabella"},
        {"tablecells.rtf", Ripeti("{\\rtf1 ", riga(50), l.celleTotaliMassime / 50 + 1, "}"), "troppe celle di tabella"},
        {"cellparagraphs.rtf", Ripeti("{\\rtf1 \\trowd\\cellx100\\intbl ", "x\\par ", l.paragrafiCellaMassimi + 1, "\\cell\\row}"),
         "troppi paragrafi in una cella"},
        {"pictures.rtf", Ripeti("{\\rtf1 ", "{\\pict\\pngblip 0102}", l.immaginiMassime + 1, "}"), "troppe immagini"},
        {"word.rtf", "{\\rtf1 " + Parole(l.caratteriParagrafoMassimi + 1) + "}", "paragrafo troppo lungo"},
        {"tablesok.rtf", Ripeti("{\\rtf1 ", riga(2) + "\\pard y\\par ", 50, "}"), nullptr},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        const QString percorso = apri(*w, c.nome, c.dati, c.motivo);
        if (!c.motivo) {
            EXPECT_EQ(w->windowTitle(), "PlimoWrite (" + percorso + ")");
        }
    }

    // The picture that is none is left out, and the load says so; the real one kept without a word.
    servizi.messaggi.clear();
    w->ApriDocumento(cartella.percorso() + "notapicture.htm");
    EXPECT_EQ(w->VisualWriter1()->toPlainText(), "primadopo");
    ASSERT_EQ(servizi.messaggi.size(), 1u);
    EXPECT_EQ(servizi.messaggi.back().testo, "Il file " + cartella.percorso() + "notapicture.htm" +
                                                 QString::fromUtf8(" è stato caricato senza 2 immagini non leggibili: immagine incorporata"));
    servizi.messaggi.clear();
    w->ApriDocumento(cartella.percorso() + "picture.htm");
    EXPECT_TRUE(servizi.messaggi.empty());
    const DocumentoTesto d = LeggiDocumento(*w->VisualWriter1()->document());
    ASSERT_FALSE(d.blocchi.isEmpty());
    ASSERT_EQ(d.blocchi[0].paragrafo.pezzi.size(), 1);
    EXPECT_EQ(d.blocchi[0].paragrafo.pezzi[0].immagine, Png());
}

// The pictures of a document as the editor keeps them.
QList<QVariant> RisorseImmagini(const QTextDocument& doc) {
    QList<QVariant> risorse;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                risorse << doc.resource(QTextDocument::ImageResource, QUrl(it.fragment().charFormat().toImageFormat().name()));
    return risorse;
}

QByteArray Codificata(const QImage& immagine, const char* formato) {
    QByteArray dati;
    QBuffer buffer(&dati);
    buffer.open(QIODevice::WriteOnly);
    immagine.save(&buffer, formato);
    return dati;
}

// A chunk of a PNG file: its length, type, data and check.
QByteArray BloccoPng(const QByteArray& tipo, const QByteArray& dati) {
    const auto intero = [](quint32 n) {
        QByteArray b;
        for (int i = 3; i >= 0; --i) b += char(n >> (8 * i));
        return b;
    };
    quint32 crc = 0xFFFFFFFF;
    for (const char c : tipo + dati) {
        crc ^= uchar(c);
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320 & (0u - (crc & 1)));
    }
    return intero(quint32(dati.size())) + tipo + dati + intero(~crc);
}

// The head of a PNG file that gives its size and nothing more: enough to tell how large the picture would be.
QByteArray TestaPng(quint32 larghezza, quint32 altezza) {
    QByteArray ihdr;
    for (const quint32 n : {larghezza, altezza})
        for (int i = 3; i >= 0; --i) ihdr += char(n >> (8 * i));
    ihdr += QByteArray::fromHex("0802000000");
    return QByteArray::fromHex("89504e470d0a1a0a") + BloccoPng("IHDR", ihdr) + BloccoPng("IDAT", QByteArray::fromHex("789c030000000001"));
}

QByteArray ImgDati(const QByteArray& dati, const char* tipo = "png") {
    return "<img src=\"data:image/" + QByteArray(tipo) + ";base64," + dati.toBase64() + "\">";
}

// The largest value of `valore` over the blocks, or over the pieces of text, of a document.
double MassimoBlocchi(const QTextDocument& doc, const std::function<double(const QTextBlockFormat&)>& valore) {
    double m = 0;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) m = std::max(m, std::abs(valore(b.blockFormat())));
    return m;
}
double MassimoCaratteri(const QTextDocument& doc, const std::function<double(const QTextCharFormat&)>& valore) {
    double m = 0;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) m = std::max(m, std::abs(valore(it.fragment().charFormat())));
    return m;
}

// Hostile files opened with "Apri", one for each way a file took the program's memory or froze it, and files
// just within each cap: each is loaded within the cap that keeps it quick (checked on what was loaded) or
// refused with the cap named; no device, pipe or file beyond the picture cap is read.
TEST_F(Ostili, FileOstiliCaricatiEntroILimitiORifiutati) {
    auto* w = dynamic_cast<ZQWRITE*>(MostraFinestra(QStringLiteral("ZQWRITE")));
    ASSERT_NE(w, nullptr);
    const LimitiDocumento l;
    const QString pipe = cartella.percorso() + "pipe";
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    QFile grande(cartella.percorso() + "grande.png");
    ASSERT_TRUE(grande.open(QIODevice::WriteOnly));
    ASSERT_TRUE(grande.resize(200LL * 1024 * 1024));  // no blocks on the disk
    grande.close();
    const QByteArray pagina = "<html><body>%1</body></html>";
    const auto html = [&](const QByteArray& corpo) { return QByteArray(pagina).replace("%1", corpo); };
    const auto testoSolo = [](const char* atteso) {
        return [atteso](QTextDocument& doc) {
            EXPECT_EQ(doc.toPlainText().trimmed(), QString::fromUtf8(atteso));
            EXPECT_TRUE(RisorseImmagini(doc).isEmpty());
        };
    };
    const auto lunghezzaRighe = [](const QTextDocument& doc) {
        QList<int> r;
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) r << b.length() - 1;
        return r;
    };
    const struct {
        const char* nome;
        QByteArray dati;
        const char* motivo;  // nullptr: loaded
        std::function<void(QTextDocument&)> verifica;
    } casi[] = {
        // Pictures, style sheets and backgrounds naming devices, a pipe, other schemes: left out.
        {"dispositivi.htm", html("<img src=\"/dev/zero\"><img src=\"file:///dev/urandom\"><img source=\"/dev/zero\">"
                                 "<img src=\"http://esempio.it/a.png\"><img src=\"qrc:/x.png\">x"), nullptr, testoSolo("x")},
        {"fogli.htm", "<html><head><link rel=\"stylesheet\" href=\"/dev/zero\"><style>@import \"/dev/urandom\";</style>"
                      "</head><body background=\"/dev/zero\"><p style=\"background-image:url(/dev/zero)\">x</p></body></html>",
         nullptr, testoSolo("x")},
        {"pipe.htm", "<html><head><link rel=\"stylesheet\" href=\"" + pipe.toUtf8() + "\"></head><body background=\"" +
                         pipe.toUtf8() + "\"><img src=\"" + pipe.toUtf8() + "\">x</body></html>", nullptr, testoSolo("x")},
        {"grande.htm", html("<img src=\"grande.png\">x"), "immagine troppo pesante", nullptr},
        // Style values held within bounds; one on its bound kept as it is.
        {"interlinea.htm", html("<p style=\"line-height:100000000%\">x<br>y</p><p style=\"line-height:2147483647%\">x</p>"
                                "<p style=\"line-height:1e9px\">x</p><p style='line-height:&#49;0000000%'>x</p>"
                                "<p style=\"line-height:&#49;0000000%\">x</p>"
                                "<p style=\"line-height:1000%\">x</p>"),
         nullptr, [&](QTextDocument& doc) {
             EXPECT_LE(MassimoBlocchi(doc, [](const QTextBlockFormat& f) {
                 return f.lineHeightType() == QTextBlockFormat::ProportionalHeight ? f.lineHeight() : 0; }), l.percentualeMassima);
             EXPECT_LE(MassimoBlocchi(doc, [](const QTextBlockFormat& f) {
                 return f.lineHeightType() == QTextBlockFormat::ProportionalHeight ? 0 : f.lineHeight(); }), l.lunghezzaMassima);
         }},
        {"stili.htm", "<html><head><style>p { padding: 1e9px; margin-top: 1e12px; -qt-block-indent: 1000000 }</style></head><body>"
                      "<p style=\"margin-left:1e9px;text-indent:-1e9px;letter-spacing:1e9px;word-spacing:1e9px\">x y</p>"
                      "<p style=\"font-size:1e9pt\">x</p><p style=\"font-size:99999999px\">x</p><p style=\"font:1e9pt serif\">x</p>"
                      "<table cellpadding=\"1000000000\" cellspacing=\"1e9\" border=\"1000000000\"><tr><td width=\"1000000000\">x</td>"
                      "</tr></table><font size=\"+1000000\">x</font></body></html>",
         nullptr, [&](QTextDocument& doc) {
             EXPECT_LE(MassimoBlocchi(doc, [](const QTextBlockFormat& f) { return f.leftMargin(); }), l.lunghezzaMassima);
             EXPECT_LE(MassimoBlocchi(doc, [](const QTextBlockFormat& f) { return f.topMargin(); }), l.lunghezzaMassima);
             EXPECT_LE(MassimoBlocchi(doc, [](const QTextBlockFormat& f) { return f.textIndent(); }), l.lunghezzaMassima);
             EXPECT_LE(MassimoBlocchi(doc, [](const QTextBlockFormat& f) { return f.indent(); }), l.lunghezzaMassima / 40);
             EXPECT_LE(MassimoCaratteri(doc, [](const QTextCharFormat& f) { return f.fontPointSize(); }), l.puntiCarattereMassimi);
             EXPECT_LE(MassimoCaratteri(doc, [](const QTextCharFormat& f) { return f.font().pixelSize(); }),
                       l.puntiCarattereMassimi * 4 / 3);
             EXPECT_LE(MassimoCaratteri(doc, [](const QTextCharFormat& f) { return f.fontLetterSpacing(); }), l.lunghezzaMassima);
             EXPECT_LE(MassimoCaratteri(doc, [](const QTextCharFormat& f) { return f.fontWordSpacing(); }), l.lunghezzaMassima);
             QTextTable* trovata = nullptr;
             for (QTextBlock b = doc.begin(); b.isValid() && !trovata; b = b.next()) trovata = QTextCursor(b).currentTable();
             ASSERT_NE(trovata, nullptr);
             EXPECT_LE(trovata->format().cellPadding(), l.lunghezzaMassima);
             EXPECT_LE(trovata->format().cellSpacing(), l.lunghezzaMassima);
             EXPECT_LE(trovata->format().border(), l.lunghezzaMassima);
             for (const QTextLength& larghezza : trovata->format().columnWidthConstraints())
                 EXPECT_LE(larghezza.rawValue(), l.lunghezzaMassima);
         }},
        // Pictures: decoded once and kept decoded, a larger one scaled down to the kept side; beyond the points
        // of one picture, refused before anything is decoded, in HTML and in RTF.
        {"largo.htm", html(ImgDati(Codificata(QImage(l.latoImmagineMassimo + 520, 10, QImage::Format_RGB32), "PNG"))), nullptr,
         [&](QTextDocument& doc) {
             const QList<QVariant> r = RisorseImmagini(doc);
             ASSERT_EQ(r.size(), 1);
             ASSERT_EQ(r[0].typeId(), QMetaType::QImage);
             EXPECT_EQ(r[0].value<QImage>().width(), l.latoImmagineMassimo);
         }},
        {"punti.htm", html(ImgDati(TestaPng(10000, 10000))), "immagine troppo grande", nullptr},
        {"punti.rtf", "{\\rtf1 {\\pict\\pngblip " + TestaPng(10000, 10000).toHex() + "}}", "immagine troppo grande", nullptr},
        {"puntiok.rtf", "{\\rtf1 {\\pict\\pngblip " + TestaPng(5000, 5000).toHex() + "}x}", nullptr, [](QTextDocument& doc) {
             EXPECT_EQ(RisorseImmagini(doc).size(), 1) << "bytes that cannot be drawn keep their place";
         }},
        // A word longer than a word may be refuses an RTF or HTML file; one on the cap loads.
        {"parola.htm", html(QByteArray(l.caratteriParolaMassimi + 1, 'x')), "parola troppo lunga", nullptr},
        {"parola.rtf", "{\\rtf1 a " + QByteArray(l.caratteriParolaMassimi + 1, 'x') + "}", "parola troppo lunga", nullptr},
        {"parolaok.rtf", "{\\rtf1 a " + QByteArray(l.caratteriParolaMassimi, 'x') + "\\par " + QByteArray(l.caratteriParolaMassimi, 'y') + "}",
         nullptr, nullptr},
        // Plain text: a word longer than a word may be goes on in the next paragraph; line ends beyond the
        // paragraphs' cap refuse the file, just within it load.
        {"righe.txt", QByteArray(l.caratteriParolaMassimi, 'x') + "\n" + QByteArray(2 * l.caratteriParolaMassimi + 1, 'x') + "\nfine",
         nullptr, [&](QTextDocument& doc) {
             EXPECT_EQ(lunghezzaRighe(doc), (QList<int>{l.caratteriParolaMassimi, l.caratteriParolaMassimi, l.caratteriParolaMassimi, 1, 4}));
         }},
        {"acapo.txt", QByteArray(l.paragrafiMassimi, '\n'), "troppi paragrafi", nullptr},
        {"acapook.txt", QByteArray(l.paragrafiMassimi - 1, '\n'), nullptr,
         [&](QTextDocument& doc) { EXPECT_EQ(doc.blockCount(), l.paragrafiMassimi); }},
        // Elements within one another: lists, definitions, blocks beyond the cap; tables one after another
        // are no tables within tables.
        {"elenchi.htm", html(QByteArray("<ul><li>x").repeated(l.elementiAnnidatiMassimi / 2)), "troppi elementi uno dentro l'altro", nullptr},
        {"elenchiok.htm", html(QByteArray("<ul><li>x").repeated(l.elementiAnnidatiMassimi / 2 - 1)), nullptr, nullptr},
        {"definizioni.htm", html(QByteArray("<dl><dd>x").repeated(l.elementiAnnidatiMassimi / 2)), "troppi elementi uno dentro l'altro", nullptr},
        {"blocchi.htm", html(QByteArray("<div>x").repeated(l.elementiAnnidatiMassimi - 1)), "troppi elementi uno dentro l'altro", nullptr},
        {"paragrafi.htm", html(QByteArray("<p>x").repeated(l.elementiAnnidatiMassimi * 2)), nullptr, nullptr},
        {"infila.htm", html(QByteArray("<table><tr><td>x</td></tr></table>").repeated(l.tabelleAnnidateMassime + 1)), nullptr,
         [&](QTextDocument& doc) { EXPECT_EQ(doc.toPlainText().count(QLatin1Char('x')), l.tabelleAnnidateMassime + 1); }},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        apri(*w, c.nome, c.dati, c.motivo);
        if (!c.motivo && c.verifica) {
            c.verifica(*w->VisualWriter1()->document());
        }
    }

    // Nothing of a device, a pipe or a file beyond the cap is read.
    for (const QString& indirizzo : {QStringLiteral("/dev/zero"), QStringLiteral("file:///dev/zero"), pipe, grande.fileName()}) {
        QByteArray letti;
        EXPECT_FALSE(LeggiIndirizzo(indirizzo, cartella.percorso(), l.byteImmagineMassimi, letti)) << indirizzo.toStdString();
        EXPECT_TRUE(letti.isEmpty()) << indirizzo.toStdString();
    }
    // A file named as a document is read only when it is a regular file.
    w->VisualWriter1()->setPlainText("testo mio");
    servizi.messaggi.clear();
    w->ApriDocumento(pipe + ".txt");  // no such file
    ::symlink("/dev/zero", QFile::encodeName(cartella.percorso() + "zero.txt").constData());
    w->ApriDocumento(cartella.percorso() + "zero.txt");
    EXPECT_EQ(servizi.messaggi.size(), 2u);
    EXPECT_EQ(w->VisualWriter1()->toPlainText(), "testo mio");
}

// "Inserisci testo" keeps the caps of the document it inserts into; "Inserisci immagine" keeps the picture
// decoded, scaled down to the kept side.
TEST_F(Ostili, InserimentiEntroILimiti) {
    auto* w = dynamic_cast<ZQWRITE*>(MostraFinestra(QStringLiteral("ZQWRITE")));
    ASSERT_NE(w, nullptr);
    const LimitiDocumento l;
    w->VisualWriter1()->setPlainText(QString(9, QLatin1Char('\n')));  // ten paragraphs already
    const QString oltre = scrivi("oltre.txt", QByteArray(l.paragrafiMassimi - 9, '\n'));
    const QString entro = scrivi("entro.txt", QByteArray(l.paragrafiMassimi - 10, '\n'));
    servizi.fileScelti = {oltre};
    w->Inserisci_testo();
    ASSERT_EQ(servizi.messaggi.size(), 1u);
    EXPECT_EQ(servizi.messaggi.back().testo, "Non è possibile inserire il file: " + oltre + " (troppi paragrafi)");
    EXPECT_EQ(w->VisualWriter1()->document()->blockCount(), 10);
    servizi.fileScelti = {entro};
    w->Inserisci_testo();
    EXPECT_EQ(servizi.messaggi.size(), 1u);
    EXPECT_EQ(w->VisualWriter1()->document()->blockCount(), l.paragrafiMassimi);

    w->VisualWriter1()->clear();
    const QString foto = cartella.percorso() + "foto.jpg";
    QImage grande(l.latoImmagineMassimo * 2, 100, QImage::Format_RGB32);
    grande.fill(Qt::darkGreen);
    ASSERT_TRUE(grande.save(foto));
    servizi.fileScelti = {foto};
    w->zqwrite_inserisci_immagine();
    const QList<QVariant> r = RisorseImmagini(*w->VisualWriter1()->document());
    ASSERT_EQ(r.size(), 1);
    ASSERT_EQ(r[0].typeId(), QMetaType::QImage);
    EXPECT_EQ(r[0].value<QImage>().size(), QSize(l.latoImmagineMassimo, 50));
    // Saved and read again it stays a JPEG picture of the kept size.
    const DocumentoTesto d = LeggiDocumento(*w->VisualWriter1()->document());
    ASSERT_EQ(d.blocchi[0].paragrafo.pezzi.size(), 1);
    EXPECT_TRUE(d.blocchi[0].paragrafo.pezzi[0].jpeg);
    EXPECT_EQ(QImage::fromData(d.blocchi[0].paragrafo.pezzi[0].immagine).size(), QSize(l.latoImmagineMassimo, 50));
}

// What Ctrl+V pastes into the word processor keeps the caps of "Inserisci testo" and of an opened HTML file:
// a line height beyond its bound is held to it, a line too long for a paragraph broken into paragraphs, and
// an ordinary snippet pasted as it stands.
TEST_F(Ostili, IncollatoEntroILimiti) {
    auto* w = dynamic_cast<ZQWRITE*>(MostraFinestra(QStringLiteral("ZQWRITE")));
    ASSERT_NE(w, nullptr);
    QTextEdit* editor = w->VisualWriter1();
    const LimitiDocumento l;
    const QString riga = QString::fromLatin1(Parole(l.caratteriParagrafoMassimi * 2 + 5));
    const struct {
        const char* caso;
        bool html;
        QString dati;
        double interlinea;  // of the first paragraph, in percent
        QString testo;      // what the editor holds after the paste
    } casi[] = {
        {"interlinea ostile", true, "<p style=\"line-height:100000000%\">x<br>y</p>", l.percentualeMassima, "x\ny"},
        // A pasted text is taken whole or not at all: a line longer than a paragraph is refused, not split.
        {"riga lunga", false, riga, 100, ""},
        {"frammento legittimo", true, "<p style=\"line-height:150%\">uno <b>due</b></p>", 150, "uno due"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        editor->clear();
        auto* dati = new QMimeData;
        if (c.html) dati->setHtml(c.dati);
        else dati->setText(c.dati);
        QGuiApplication::clipboard()->setMimeData(dati);
        QKeyEvent incolla(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
        QCoreApplication::sendEvent(editor, &incolla);
        EXPECT_EQ(editor->toPlainText(), c.testo);
        const QTextBlockFormat f = editor->document()->firstBlock().blockFormat();
        EXPECT_DOUBLE_EQ(f.lineHeightType() == QTextBlockFormat::ProportionalHeight ? f.lineHeight() : 100, c.interlinea);
    }
    // The snippet keeps its bold.
    QTextCursor due(editor->document());
    due.movePosition(QTextCursor::End);
    EXPECT_EQ(due.charFormat().fontWeight(), QFont::Bold);
}

// Every number of a length, font size, line height or indent held within its bound, in its own unit; what
// is on the bound, or no length, as it stands.
TEST(DocumentiOstili, ValoriDiStileLimitati) {
    const struct {
        const char *stile, *atteso;
    } casi[] = {
        {"line-height:1000%", "line-height:1000%"},
        {"line-height:1001%", "line-height:1000%"},
        {"line-height: 1e9px", "line-height: 2000px"},
        {"line-height: 12", "line-height: 10"},
        {"margin: 1e9px 2px -3e9pt", "margin: 2000px 2px -1500pt"},
        {"width: 1e999px", "width: 2000px"},
        {"color:#1e9999; width:3000px", "color:#1e9999; width:2000px"},
        {"p:first-child { font-size: 99999pt } a{text-indent:5em}", "p:first-child { font-size: 1638pt } a{text-indent:5em}"},
        {"a:hover{margin-left:3000px}", "a:hover{margin-left:2000px}"},
        {"font: bold 1e9px/1e9% serif", "font: bold 2184px/1000% serif"},
        {"-qt-block-indent:1000000; font-weight:900", "-qt-block-indent:50; font-weight:900"},
        {"letter-spacing:2000px;word-spacing:-2001px", "letter-spacing:2000px;word-spacing:-2000px"},
        // Text the editor may not break is laid out as ordinary text.
        {"white-space: nowrap; color:red", "white-space: normal; color:red"},
        {"span{WHITE-SPACE:NoWrap}", "span{WHITE-SPACE: normal}"},
        {"white-space:pre-wrap; font-family: nowrap", "white-space:pre-wrap; font-family: nowrap"},
        {"white-space: no\\wrap; color:red", "white-space: normal; color:red"},
        {"span{white-space: /*;*/nowrap}", "span{white-space: normal}"},
    };
    for (const auto& c : casi) EXPECT_EQ(StileLimitato(QString::fromLatin1(c.stile)), QString::fromLatin1(c.atteso)) << c.stile;
}

// The rules of a style sheet as the editor matches them: each part of each selector; declarations, imports,
// comments and quoted text count for nothing.
TEST(DocumentiOstili, SelettoriDelFoglio) {
    const struct {
        const char* foglio;
        int selettori;
    } casi[] = {
        {"", 0},
        {"p { color: red; margin: 1.5em }", 1},
        {".c1, .c2, p {}", 3},
        {"p.c#i[a]:hover {}", 4},
        {"div p > span + a ~ b {}", 4},
        {"@import \"a.css\"; /* .x.y.z { } */ p{}", 1},
        {"@media print { p.a.b { color: red } a:link{} }", 1 + 2 + 1},
        {"  p  ,  a  {}", 2},
        {"[title=\".a.b.c,d{\"] {}", 1},
    };
    for (const auto& c : casi) EXPECT_EQ(SelettoriDelFoglio(QString::fromLatin1(c.foglio)), c.selettori) << c.foglio;
}

// The editor goes through an element's attributes, and its class names, for every rule it matches: the editor
// is given a few, and their values short; the addresses of links are kept whole.
TEST(DocumentiOstili, AttributiLimitati) {
    const LimitiDocumento l;
    const auto nomi = [](const char* prefisso, int n, const char* separatore, const char* valore) {
        QStringList r;
        for (int i = 0; i < n; ++i) r << QString::fromLatin1(prefisso) + QString::number(i) + QString::fromLatin1(valore);
        return r.join(QString::fromLatin1(separatore));
    };
    const QString lungo(l.caratteriAttributoMassimi + 1, QLatin1Char('x'));
    const struct {
        const char* nome;
        QString html, atteso;
    } casi[] = {
        {"classes", "<p class=\"" + nomi("c", l.classiMassime + 5, " ", "") + "\">x</p>",
         "<p class=\"" + nomi("c", l.classiMassime, " ", "") + "\">x</p>"},
        {"attributes", "<p " + nomi("a", l.attributiMassimi + 5, " ", "=\"1\"") + ">x</p>",
         "<p " + nomi("a", l.attributiMassimi, " ", "=\"1\"") + ">x</p>"},
        {"title", "<p title=\"" + lungo + "\">x</p>", "<p title=\"" + lungo.left(l.caratteriAttributoMassimi) + "\">x</p>"},
        {"link", "<a href=\"" + lungo + "\">x</a>", "<a href=\"" + lungo + "\">x</a>"},
        {"within", "<p class=\"a  b\" id=\"i\">x</p>", "<p class=\"a b\" id=\"i\">x</p>"},
    };
    for (const auto& c : casi)
        EXPECT_EQ(HtmlLimitato(c.html, l, [](const QString& indirizzo) { return indirizzo; }), c.atteso) << c.nome;
}

// The labels window's "Apri" reads a layout only from a regular file: a pipe named as a layout is not opened.
TEST_F(Ostili, LayoutEtichetteSoloDaUnFile) {
    auto* w = MostraFinestra(QStringLiteral("ETIC"));
    ASSERT_NE(w, nullptr);
    BancoProva banco(*w, servizi);
    const QString pipe = cartella.percorso() + "pipe.eti";
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    servizi.fileScelti = {pipe};
    banco.premi(QStringLiteral("Command3"));
    EXPECT_EQ(banco.ultimoMessaggio(), "Impossibile leggere il file " + pipe);
}

// The caps of an HTML document on their bounds: a cell that spans rows counts for each row it covers.
TEST(DocumentiOstili, CelleCheAttraversanoRighe) {
    LimitiDocumento l;
    l.celleTotaliMassime = 10;
    const auto tabella = [](int estensione) {
        return "<table><tr><td>a</td><td>b</td><td rowspan=" + QString::number(estensione) + ">c</td></tr>"
               "<tr><td>d</td><td>e</td></tr><tr><td>f</td><td>g</td></tr></table>";
    };
    LimiteSuperato superato = LimiteSuperato::Nessuno;
    EXPECT_TRUE(HtmlEntroLimiti(tabella(4), l, &superato));
    EXPECT_FALSE(HtmlEntroLimiti(tabella(5), l, &superato));
    EXPECT_EQ(superato, LimiteSuperato::Celle);
}

// A labels layout that names a font name or manual lines longer than a label shows, a font size and a grid no
// printer prints is refused by the check of the print and the save, with the line, the value cut short and
// why; on each bound it passes. The reader stops at a value its setting does not take (a name, a line, a size
// beyond its bounds) and applies the lines before; what only the whole layout refuses it reads.
TEST(DocumentiOstili, LayoutEtichetteOltreILimiti) {
    LayoutEtichette base;
    base.colonne = 3;
    base.righe = 8;
    base.larghezza = 700;
    base.altezza = 371;
    base.testo = {QStringLiteral("Spett.le"), QStringLiteral("ditta"), QString(), QString(), QString()};
    const struct {
        const char* nome;
        std::function<void(LayoutEtichette&)> cambia;
        const char* errore;  // nullptr: passes
        int fermo = -1;      // the line the reader stops at; -1: read whole
    } casi[] = {
        {"font name of 60000", [](LayoutEtichette& l) { l.carattere = QString(60000, QLatin1Char('A')); },
         "Valore non valido alla riga 9 (Carattere): AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA\u2026\nIl nome del carattere supera 31 lettere.", 8},
        {"font name of 32", [](LayoutEtichette& l) { l.carattere = QString(32, QLatin1Char('A')); },
         "Valore non valido alla riga 9 (Carattere): AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA\nIl nome del carattere supera 31 lettere.", 8},
        {"font name of 31", [](LayoutEtichette& l) { l.carattere = QString(31, QLatin1Char('A')); }, nullptr},
        {"lines of 12000 on 99x99", [](LayoutEtichette& l) {
             l.foglio = 4; l.altezzaFoglio = 999; l.colonne = l.righe = 99; l.larghezza = l.altezza = 100;
             l.testo.fill(QString(12000, QLatin1Char('x'))); },
         "Valore non valido alla riga 16 (Testo): xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\u2026\nLa riga supera 255 caratteri.", 15},
        {"line of 256", [](LayoutEtichette& l) { l.testo[4] = QString(256, QLatin1Char('x')); },
         "Valore non valido alla riga 20 (Testo): xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\u2026\nLa riga supera 255 caratteri.", 19},
        {"line of 255 on a 200 mm label", [](LayoutEtichette& l) { l.larghezza = 2000; l.testo[4] = QString(255, QLatin1Char('x')); }, nullptr},
        {"size 1639", [](LayoutEtichette& l) { l.dimensione = 1639; }, "Valore non valido alla riga 10 (Dimensione carattere): 1.639\nIl carattere va da 4 a 1638 punti.", 9},
        {"size 1638", [](LayoutEtichette& l) { l.dimensione = 1638; l.testo = {}; }, nullptr},
        {"size 3,9", [](LayoutEtichette& l) { l.dimensione = 3.9; }, "Valore non valido alla riga 10 (Dimensione carattere): 3,9\nIl carattere va da 4 a 1638 punti.", 9},
        {"size 4", [](LayoutEtichette& l) { l.dimensione = 4; }, nullptr},
        // A 10 mm label at 10 points of Courier New (as it prints) shows 2 lines of 4 characters.
        {"lines beyond what a label shows", [](LayoutEtichette& l) {
             l.larghezza = l.altezza = 100; l.testo = {QStringLiteral("abcd"), QStringLiteral("efghi")}; },
         "Valore non valido alla riga 17 (Testo): efghi\nLe righe non entrano in un'etichetta di 10 mm x 10 mm con il carattere di 10 punti."},
        {"lines on a label of no width", [](LayoutEtichette& l) { l.larghezza = 0; l.testo[0] = QStringLiteral("Spett.le ditta"); },
         "Valore non valido alla riga 5 (Larghezza): 0\nLe righe non entrano in un'etichetta di 0 mm x 37,1 mm con il carattere di 10 punti."},
        {"lines on a label of no height", [](LayoutEtichette& l) { l.altezza = 0; l.testo[0] = QString(60, QLatin1Char('x')); },
         "Valore non valido alla riga 6 (Altezza): 0\nLe righe non entrano in un'etichetta di 70 mm x 0 mm con il carattere di 10 punti."},
        {"lines within what a label shows", [](LayoutEtichette& l) {
             l.larghezza = l.altezza = 100; l.testo = {QStringLiteral("abcd"), QStringLiteral("efgh")}; },
         nullptr},
        {"last row below an A4 sheet", [](LayoutEtichette& l) { l.righe = 9; l.margineAlto = 5; l.altezza = 371; },
         "Valore non valido alla riga 4 (Righe): 9\nLe righe vanno oltre l'altezza del foglio, 297 mm."},
        {"last row on an A4 sheet", [](LayoutEtichette& l) { l.righe = 8; l.margineAlto = 5; l.altezza = 371; }, nullptr},
        {"99 columns of 999 mm", [](LayoutEtichette& l) { l.colonne = 99; l.larghezza = 9990; },
         "Valore non valido alla riga 3 (Colonne): 99\nLe colonne vanno oltre la larghezza del foglio, 999 mm."},
        {"last column within 999 mm", [](LayoutEtichette& l) { l.colonne = 2; l.larghezza = 9980; }, nullptr},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        LayoutEtichette l = base;
        c.cambia(l);
        const QByteArray file = ScriviLayoutEtichette(l);
        const ValoreFuoriLimite oltre = ControllaLayoutEtichette(l, MisuraTestoQt());
        if (!c.errore) {
            EXPECT_EQ(oltre.riga, -1) << oltre.motivo.toStdString();
        } else {
            const QString riga = DaWindows1252(file).split(QStringLiteral("\r\n")).value(oltre.riga);
            EXPECT_EQ(QStringLiteral("Valore non valido alla riga %1 (%2): %3\n%4")
                          .arg(oltre.riga + 1)
                          .arg(oltre.nome, TestoMostrato(riga), oltre.motivo),
                      QString::fromUtf8(c.errore));
        }
        LayoutEtichette letto;
        const int lette = LeggiLayoutEtichette(file, letto);
        if (c.fermo < 0) {
            EXPECT_EQ(lette, 20);
            EXPECT_EQ(ScriviLayoutEtichette(letto), file);
        } else {
            EXPECT_EQ(lette, c.fermo);
            EXPECT_EQ(letto.colonne, l.colonne) << "the lines before are applied";
            const LayoutEtichette intatto;
            EXPECT_EQ(ScriviLayoutEtichette(letto).split('\n').mid(c.fermo), ScriviLayoutEtichette(intatto).split('\n').mid(c.fermo))
                << "from that line on the layout is as it was";
        }
    }
}

// The notes and agenda pages read their text with the same reader and caps: a damaged or hostile page is
// shown empty.
TEST(DocumentiOstili, PagineDelleNoteEDellAgenda) {
    QTextEdit pagina;
    CaricaRtfNellaPagina(pagina, "{\\rtf1 {\\field{\\*\\fldinst PLIMOCAMPO}{\\fldrslt x\\par y}}}");
    EXPECT_EQ(pagina.toPlainText(), "x\ny");
    CaricaRtfNellaPagina(pagina, QString::fromLatin1(Ripeti("{\\rtf1 ", "x\\cell\\row ", LimitiDocumento{}.righeMassime + 1, "}")));
    EXPECT_TRUE(pagina.toPlainText().isEmpty());
    // Paragraph separators are paragraphs of the page.
    CaricaRtfNellaPagina(pagina, QString::fromLatin1(Ripeti("{\\rtf1 ", "x\\u8233?", LimitiDocumento{}.paragrafiMassimi + 1, "}")));
    EXPECT_TRUE(pagina.toPlainText().isEmpty());
    CaricaRtfNellaPagina(pagina, "{\\rtf1 uno\\u8233?due}");
    EXPECT_EQ(pagina.document()->blockCount(), 2);
}

// A picture file whose directory says 16x16 and holds the PNG `png`: its header understates it.
QByteArray IcoBugiarda(const QByteArray& png) {
    QByteArray ico = QByteArray::fromHex("000001000100") + QByteArray::fromHex("1010000001002000");
    for (const quint32 n : {quint32(png.size()), 22u})
        for (int i = 0; i < 4; ++i) ico += char(n >> (8 * i));
    return ico + png;
}

// A progressive JPEG, with its second scan repeated `volte` more times.
QByteArray JpegProgressivo(int volte) {
    QImage immagine(64, 48, QImage::Format_RGB32);
    immagine.fill(Qt::darkCyan);
    QByteArray dati;
    QBuffer buffer(&dati);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter scrittore(&buffer, "jpeg");
    scrittore.setProgressiveScanWrite(true);
    EXPECT_TRUE(scrittore.write(immagine));
    const qsizetype seconda = dati.indexOf("\xFF\xDA", dati.indexOf("\xFF\xDA") + 2);
    const qsizetype terza = dati.indexOf("\xFF\xDA", seconda + 2);
    EXPECT_GT(terza, seconda);
    return dati.insert(terza, dati.mid(seconda, terza - seconda).repeated(volte));
}

QByteArray Utf8(const QString& testo) { return testo.toUtf8(); }

// Every way into a rich-text editor passes one gate, whose caps count what the editor lays out and decodes:
// each hostile input, small and generated here, is refused with its cause (or kept within the cap that keeps
// it quick), and the ordinary file beside it, just within the cap, loads as it should.
TEST_F(Ostili, UnSoloCancelloPerOgniEditor) {
    auto* w = dynamic_cast<ZQWRITE*>(MostraFinestra(QStringLiteral("ZQWRITE")));
    ASSERT_NE(w, nullptr);
    const LimitiDocumento l;
    const int n = l.paragrafiMassimi;
    const int limiteDecodifica = QImageReader::allocationLimit();
    const QString separatore(QChar::ParagraphSeparator);
    const QString riga(QChar::LineSeparator);
    const QByteArray pagina = "<html><body>%1</body></html>";
    const auto html = [&](const QByteArray& corpo) { return QByteArray(pagina).replace("%1", corpo); };
    const QByteArray png = Codificata([] { QImage i(40, 30, QImage::Format_RGB32); i.fill(Qt::red); return i; }(), "PNG");
    scrivi("stile.css", "p { line-height: 100000%; color: #00ff00 }");
    scrivi("grande.css", "p { color: #ff0000 }" + QByteArray(l.byteStiliMassimi, ' '));
    scrivi("regole.css", QByteArray(".c{}").repeated(l.regoleStileMassime) + "p { color: #ff0000 }");
    scrivi("pre.css", "p { white-space: pre }");
    scrivi("vuoto.css", "/* nessuna regola */");
    scrivi("composto.css", "p" + QByteArray(".c").repeated(l.regoleStileMassime + 1) + " { color: #ff0000 }");
    const auto selettori = [](int n, const char* colore) {
        QByteArray foglio;
        for (int i = 0; i < n; ++i) foglio += ".c" + QByteArray::number(i) + ",";
        return foglio + "p { color: " + colore + " }";
    };
    scrivi("selettori.css", selettori(l.regoleStileMassime, "#ff0000"));
    scrivi("selettoriok.css", selettori(l.regoleStileMassime - 1, "#00ff00"));
    // A chain of imports, each sheet importing the next, the one past the cap's length red.
    for (int i = 0; i < l.regoleStileMassime; ++i)
        scrivi(QStringLiteral("catena%1.css").arg(i), "@import \"catena" + QByteArray::number(i + 1) + ".css\";");
    scrivi(QStringLiteral("catena%1.css").arg(l.regoleStileMassime), "p { color: #ff0000 }");
    const auto collegato = [](const QByteArray& foglio) {
        return "<html><head><link rel=\"stylesheet\" type=\"text/css\" href=\"" + foglio + "\"></head><body><p>x</p></body></html>";
    };
    const auto importati = [&](int vuoti) {
        QByteArray stile;
        for (int i = 0; i < vuoti; ++i) stile += "@import \"vuoto.css?" + QByteArray::number(i) + "\";";
        return "<html><head><style>" + stile + "@import \"stile.css\";</style></head><body><p>x</p></body></html>";
    };
    const QByteArray conPre = "<html><head><link rel=\"stylesheet\" type=\"text/css\" href=\"pre.css\"></head><body><p>%1</p></body></html>";
    const auto interlinea = [&](QTextDocument& doc) {
        EXPECT_EQ(doc.toPlainText().trimmed(), "x");
        EXPECT_LE(MassimoBlocchi(doc, [](const QTextBlockFormat& f) {
                      return f.lineHeightType() == QTextBlockFormat::ProportionalHeight ? f.lineHeight() : 0; }),
                  l.percentualeMassima);
    };
    const auto coloreTesto = [](const char* atteso) {
        return [atteso](QTextDocument& doc) {
            QTextCursor c(doc.firstBlock());
            c.movePosition(QTextCursor::NextCharacter);
            EXPECT_EQ(c.charFormat().foreground().color(), QColor(QLatin1String(atteso)));
        };
    };
    const auto immagine = [](QSize dimensione) {
        return [dimensione](QTextDocument& doc) {
            const QList<QVariant> r = RisorseImmagini(doc);
            ASSERT_EQ(r.size(), 1);
            EXPECT_EQ(r[0].value<QImage>().size(), dimensione);
        };
    };
    // The text is laid out with no run longer than a word may be.
    const auto corse = [&](QTextDocument& doc) {
        EXPECT_TRUE(doc.toPlainText().contains("parola parola"));
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
            MisuraParola parola;
            EXPECT_TRUE(parola.aggiungi(b.text(), l.caratteriParolaMassimi));
        }
    };
    const QByteArray cella = "{\\rtf1 \\trowd\\cellx2000\\intbl a{\\pict\\pngblip %1}\\cell\\row}";
    const struct {
        const char* nome;
        QByteArray dati;
        const char* motivo;  // nullptr: loaded
        std::function<void(QTextDocument&)> verifica;
    } casi[] = {
        // Paragraph separators start paragraphs of the editor, in text, RTF, HTML and preformatted text.
        {"separatori.txt", Utf8(separatore.repeated(n)), "troppi paragrafi", nullptr},
        {"separatoriok.txt", Utf8(QString(QChar(0xFDD0)).repeated(n / 2 - 1) + QString(QChar(0xFDD1)).repeated(n / 2)), nullptr,
         [&](QTextDocument& doc) { EXPECT_EQ(doc.blockCount(), n); }},
        {"separatori.rtf", "{\\rtf1 " + QByteArray("x\\u8233?").repeated(n + 1) + "}", "troppi paragrafi", nullptr},
        {"separatori.htm", html(Utf8(separatore.repeated(n))), "troppi paragrafi", nullptr},
        {"entita.htm", html(QByteArray("&#8233;").repeated(n)), "troppi paragrafi", nullptr},
        {"pre.htm", html("<pre>" + QByteArray(n, '\n') + "</pre>"), "troppi paragrafi", nullptr},
        {"stilepre.htm", html("<div style=\"white-space: pre-wrap\">" + QByteArray(n, '\n') + "</div>"), "troppi paragrafi", nullptr},
        {"stilecommento.htm", html("<style>p{white-space:/**/pre}</style><p>" + QByteArray(n, '\n') + "x</p>"), "troppi paragrafi",
         nullptr},
        {"stileescape.htm", html("<div style=\"white-space: \\pre\">" + QByteArray(n, '\n') + "</div>"), "troppi paragrafi", nullptr},
        {"stileentita.htm", html("<style>div{white-space:&#112;re}</style><div>" + QByteArray(n, '\n') + "</div>"), "troppi paragrafi",
         nullptr},
        {"acapo.htm", html("<p>" + QByteArray(n, '\n') + "x</p>"), nullptr, nullptr},
        // Line separators: the editor breaks a line at each, at a cost as a paragraph's, so each counts as one.
        {"righe.txt", Utf8(riga.repeated(n)), "troppi paragrafi", nullptr},
        {"righeok.txt", Utf8("a" + riga.repeated(n - 1)), nullptr,
         [&](QTextDocument& doc) { EXPECT_EQ(doc.toRawText().count(riga), n - 1); }},
        {"righe.htm", html(Utf8(riga.repeated(n))), "troppi paragrafi", nullptr},
        {"righeentita.htm", html(QByteArray("&#x2028;").repeated(n)), "troppi paragrafi", nullptr},
        {"righeok.htm", html("<p>uno&#x2028;due&#8232;tre</p>"), nullptr,
         [&](QTextDocument& doc) { EXPECT_EQ(doc.toPlainText().simplified(), "uno due tre"); }},
        {"righe.rtf", "{\\rtf1 " + QByteArray("x\\u8232?").repeated(n + 1) + "}", "troppi paragrafi", nullptr},
        {"righeline.rtf", "{\\rtf1 " + QByteArray("x\\line ").repeated(n + 1) + "}", "troppi paragrafi", nullptr},
        {"righeok.rtf", "{\\rtf1 uno\\line due\\u8232?tre}", nullptr,
         [&](QTextDocument& doc) { EXPECT_EQ(doc.toRawText(), "uno" + riga + "due" + riga + "tre"); }},
        // CR LF is one line end of preformatted text, as the editor reads it.
        {"precrlf.htm", html("<pre>" + QByteArray("x\r\n").repeated(n - 3) + "y</pre>"), nullptr,
         [&](QTextDocument& doc) {
             EXPECT_EQ(doc.toPlainText().count(QLatin1Char('x')), n - 3);
             EXPECT_LE(doc.blockCount(), n);
         }},
        // An attribute of ampersands is decoded in one pass.
        {"ampersand.htm", html("<p title=\"" + QByteArray(200000, '&') + "\">x</p>"), nullptr,
         [](QTextDocument& doc) { EXPECT_EQ(doc.toPlainText().trimmed(), "x"); }},
        // Runs the editor does not break, whatever the script.
        {"nobr.htm", html("<p><nobr>" + Parole(5 * l.caratteriParolaMassimi) + "</nobr></p>"), nullptr, corse},
        {"nowrap.htm", html("<p><span style=\"white-space:nowrap\">" + Parole(5 * l.caratteriParolaMassimi) + "</span></p>"), nullptr,
         corse},
        {"nowrapfoglio.htm", html("<style>span { white-space: nowrap }</style><p><span>" + Parole(5 * l.caratteriParolaMassimi) +
                                  "</span></p>"), nullptr, corse},
        {"nowrapescape.htm", html("<p><span style=\"white-space: no\\wrap\">" + Parole(5 * l.caratteriParolaMassimi) + "</span></p>"),
         nullptr, corse},
        {"privato.htm", html(Utf8(QString(QChar(0xE000)).repeated(l.caratteriParolaMassimi + 1))), "parola troppo lunga", nullptr},
        {"trattini.rtf", "{\\rtf1 " + QByteArray("1-").repeated(l.caratteriParolaMassimi / 2 + 1) + "}", "parola troppo lunga", nullptr},
        {"matematiche.htm", html(Utf8(QString::fromUcs4(U"\U0001D400").repeated(l.caratteriParolaMassimi / 2 + 1))),
         "parola troppo lunga", nullptr},
        // A text's run too long for a word is broken between two characters, never inside one.
        {"matematiche.txt", Utf8("a" + QString::fromUcs4(U"\U0001D400").repeated(l.caratteriParolaMassimi)), nullptr,
         [&](QTextDocument& doc) {
             EXPECT_EQ(doc.toPlainText().remove(QLatin1Char('\n')),
                       "a" + QString::fromUcs4(U"\U0001D400").repeated(l.caratteriParolaMassimi));
             EXPECT_GT(doc.blockCount(), 1);
             for (const QString& riga : doc.toPlainText().split(QLatin1Char('\n'))) EXPECT_TRUE(QStringView(riga).isValidUtf16());
         }},
        {"ideogrammi.htm", html(Utf8(QString(QChar(0x4E00)).repeated(l.caratteriParolaMassimi * 2))), nullptr, nullptr},
        // A script whose breaks come from a dictionary, a paragraph as long as a paragraph may be: its breaks are
        // looked for a piece at a time, else the look alone grows with the square of the paragraph.
        {"thai.htm", html(Utf8(QString(QChar(0x0E01)).repeated(l.caratteriParagrafoMassimi))), nullptr,
         [&](QTextDocument& doc) { EXPECT_EQ(doc.toPlainText().trimmed().size(), l.caratteriParagrafoMassimi); }},
        {"thai.txt", Utf8(QString(QChar(0x0E01)).repeated(l.caratteriParagrafoMassimi)), nullptr,
         [&](QTextDocument& doc) { EXPECT_EQ(doc.toPlainText().size(), l.caratteriParagrafoMassimi); }},
        {"thai.rtf", "{\\rtf1\\uc0 " + QByteArray("\\u3585").repeated(l.caratteriParagrafoMassimi) + "}", nullptr,
         [&](QTextDocument& doc) { EXPECT_EQ(doc.toPlainText().size(), l.caratteriParagrafoMassimi); }},
        // Byte-order marks name the encoding.
        {"utf16.txt", QByteArray("\xFF\xFE") + QByteArray(reinterpret_cast<const char*>(u"Citt\u00e0\r\nfine"), 22), nullptr,
         [](QTextDocument& doc) { EXPECT_EQ(doc.toPlainText(), QString::fromUtf8("Città\nfine")); }},
        {"utf16.htm", QByteArray("\xFE\xFF") + QByteArray("\0<\0p\0>\0x\0<\0/\0p\0>", 16), nullptr,
         [](QTextDocument& doc) { EXPECT_EQ(doc.toPlainText().trimmed(), "x"); }},
        {"bom.txt", "\xEF\xBB\xBF" "Citt\xE0", nullptr, [](QTextDocument& doc) { EXPECT_EQ(doc.toPlainText(), QString::fromUtf8("Citt\uFFFD")); }},
        {"crlf.txt", "uno\r\ndue\r\ntre", nullptr, [](QTextDocument& doc) { EXPECT_EQ(doc.toPlainText(), "uno\ndue\ntre"); }},
        {"bin.rtf", "{\\rtf1 {\\pict\\bin99999 ab}}", "file danneggiato", nullptr},
        // Pictures bounded by what they decode to: one larger than its header says is not decoded.
        {"ico.htm", html(ImgDati(IcoBugiarda(Codificata(QImage(5000, 2, QImage::Format_RGB32), "PNG")), "x-icon")), nullptr,
         immagine(QSize(l.latoImmagineMassimo, 1))},
        {"icogrande.htm", html(ImgDati(IcoBugiarda(Codificata(QImage(1000, 1000, QImage::Format_RGB32), "PNG")), "x-icon") + "x"), nullptr,
         [](QTextDocument& doc) {
             EXPECT_TRUE(doc.toPlainText().trimmed().endsWith(QLatin1Char('x')));
             for (const QVariant& r : RisorseImmagini(doc)) EXPECT_EQ(r.value<QImage>().size(), QSize(1, 1));
         }},
        {"scansioni.htm", html(ImgDati(JpegProgressivo(l.scansioniMassime), "jpeg")), "immagine con troppe scansioni", nullptr},
        {"progressivo.htm", html(ImgDati(JpegProgressivo(0), "jpeg")), nullptr, immagine(QSize(64, 48))},
        {"cella.rtf", QByteArray(cella).replace("%1", png.toHex()), nullptr, immagine(QSize(40, 30))},
        {"cellagrande.rtf", QByteArray(cella).replace("%1", TestaPng(10000, 10000).toHex()), "immagine troppo grande", nullptr},
        {"elenco.htm", html("<ul>" + QByteArray("<li>x").repeated(150) + "</ul>"), nullptr,
         [](QTextDocument& doc) { EXPECT_EQ(doc.toPlainText().count(QLatin1Char('x')), 150); }},
        // Style sheets: a real one linked, with and without its type, and imported, held within bounds; the
        // sheets beyond the bytes or the rules left to them are left out.
        {"foglio.htm", "<html><head><link rel=\"stylesheet\" type=\"text/css\" href=\"stile.css\"></head><body><p>x</p></body></html>",
         nullptr, [&](QTextDocument& doc) { interlinea(doc); coloreTesto("#00ff00")(doc); }},
        {"foglionudo.htm", "<html><head><link rel=\"stylesheet\" href=\"stile.css\"></head><body><p>x</p></body></html>", nullptr, interlinea},
        {"importato.htm", "<html><head><style>@import \"stile.css\";</style></head><body><p>x</p></body></html>", nullptr,
         [&](QTextDocument& doc) { interlinea(doc); coloreTesto("#00ff00")(doc); }},
        {"fogliogrande.htm", "<html><head><style>" + QByteArray("@import \"grande.css\";").repeated(2000) + "</style></head><body><p>x</p></body></html>",
         nullptr, coloreTesto("#000000")},
        {"troppeRegole.htm", "<html><head><link rel=\"stylesheet\" type=\"text/css\" href=\"regole.css\"></head><body><p>x</p></body></html>",
         nullptr, coloreTesto("#000000")},
        // A linked sheet that keeps line ends: each is a paragraph, though the sheet is read only as the
        // document is built.
        {"fogliopre.htm", QByteArray(conPre).replace("%1", QByteArray(n, '\n') + "x"), "troppi paragrafi", nullptr},
        {"fogliopreok.htm", QByteArray(conPre).replace("%1", "uno\ndue"), nullptr,
         [](QTextDocument& doc) { EXPECT_TRUE(doc.toPlainText().contains("uno\ndue")); }},
        {"regole.htm", html("<style>" + QByteArray(".c{}").repeated(l.regoleStileMassime + 1) + "</style>x"), "troppe regole di stile", nullptr},
        // Every sheet counts for one rule at least, so that sheets without rules are as bounded as the rules.
        {"fogliovuoti.htm", importati(l.regoleStileMassime), nullptr, coloreTesto("#000000")},
        {"fogliovuotiok.htm", importati(l.regoleStileMassime - 1), nullptr, coloreTesto("#00ff00")},
        // A rule counts once for each of its selectors.
        {"selettori.htm", collegato("selettori.css"), nullptr, coloreTesto("#000000")},
        {"selettoriok.htm", collegato("selettoriok.css"), nullptr, coloreTesto("#00ff00")},
        {"catena.htm", collegato("catena0.css"), nullptr, coloreTesto("#000000")},
        {"regoleentita.htm", html("<style>" + QByteArray(".c&#123;}").repeated(l.regoleStileMassime + 1) + "</style>x"), "troppe regole di stile",
         nullptr},
        // A selector counts for each of its parts: the editor matches each against every element.
        {"composto.htm", html("<style>p" + QByteArray(".c").repeated(l.regoleStileMassime + 1) + "{color:red}</style><p class=c>x</p>"),
         "troppe regole di stile", nullptr},
        {"virgole.htm", html("<style>" + QByteArray(".c,").repeated(l.regoleStileMassime) + "p{color:red}</style><p>x</p>"),
         "troppe regole di stile", nullptr},
        {"compostook.htm", html("<style>" + QByteArray(".c").repeated(l.regoleStileMassime) + "{color:#00ff00}</style><p class=c>x</p>"), nullptr,
         coloreTesto("#00ff00")},
        {"compostofoglio.htm", "<html><head><link rel=\"stylesheet\" href=\"composto.css\"></head><body><p class=\"c\">x</p></body></html>",
         nullptr, coloreTesto("#000000")},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        apri(*w, c.nome, c.dati, c.motivo);
        if (!c.motivo && c.verifica) {
            c.verifica(*w->VisualWriter1()->document());
        }
    }

    // A link to a device named as a document is refused with its cause.
    const QString zero = cartella.percorso() + "zero.rtf";
    ASSERT_EQ(::symlink("/dev/zero", QFile::encodeName(zero).constData()), 0);
    servizi.messaggi.clear();
    w->ApriDocumento(zero);
    ASSERT_EQ(servizi.messaggi.size(), 1u);
    EXPECT_EQ(servizi.messaggi.back().testo, "Impossibile caricare il file: " + zero + " (non è un file regolare)");

    // "Inserisci testo" of CR LF text and the paste of it: one paragraph a line; "Inserisci immagine" of a
    // picture of one row, kept at the kept side, and of the JPEG of too many scans, refused.
    QTextEdit* editor = w->VisualWriter1();
    editor->clear();
    servizi.fileScelti = {scrivi("righe.txt", "uno\r\ndue")};
    w->Inserisci_testo();
    EXPECT_EQ(editor->toPlainText(), "uno\ndue");
    editor->clear();
    auto* testo = new QMimeData;
    testo->setText("uno\r\ndue\rtre");
    QGuiApplication::clipboard()->setMimeData(testo);
    editor->paste();
    EXPECT_EQ(editor->toPlainText(), "uno\ndue\ntre");
    editor->clear();
    servizi.fileScelti = {scrivi("riga.png", Codificata(QImage(5000, 1, QImage::Format_RGB32), "PNG"))};
    w->zqwrite_inserisci_immagine();
    immagine(QSize(l.latoImmagineMassimo, 1))(*editor->document());
    editor->clear();
    servizi.fileScelti = {scrivi("scansioni.jpg", JpegProgressivo(l.scansioniMassime))};
    w->zqwrite_inserisci_immagine();
    EXPECT_TRUE(RisorseImmagini(*editor->document()).isEmpty());

    // A picture whose header understates it is counted by what it decodes to.
    LimitiDocumento stretti;
    stretti.pixelImmagineMassimi = 1000;
    ContoImmagini conto;
    LimiteSuperato superato = LimiteSuperato::Nessuno;
    EXPECT_FALSE(DecodificaImmagine(IcoBugiarda(Codificata(QImage(100, 100, QImage::Format_RGB32), "PNG")), stretti, conto, &superato));
    EXPECT_EQ(superato, LimiteSuperato::PixelImmagine);

    // The decoders' memory cap, one for the whole program, is given back after every picture: a picture of
    // the program larger than the last one decoded is still drawn.
    EXPECT_EQ(QImageReader::allocationLimit(), limiteDecodifica);
    EXPECT_EQ(QImage::fromData(Codificata(QImage(1200, 1000, QImage::Format_RGB32), "PNG")).size(), QSize(1200, 1000));
}

// The notes and agenda pages take a paste as the word processor does, clicked in and pasted with Ctrl+V, with
// "Incolla" of the popup their right click opens, or dropped: a picture naming a device or a pipe is left out,
// a long line broken at the word cap, line ends beyond the paragraphs' cap refused with a beep and the page
// left as it was, CR LF one line end.
TEST_F(Ostili, IncollatoNellePagineDelleNoteEDellAgenda) {
    InstallaMenuContesto();
    const LimitiDocumento l;
    const QString pipe = cartella.percorso() + "pipe";
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const struct {
        const char* finestra;
        const char* pagina;
        const char* popup;
    } pagine[] = {{"NOTES", "RichTextBox2", "PopMenu7"}, {"AGENDA", "RichTextBox1", "PopMenu1"}};
    const struct {
        const char* caso;
        bool html;
        QString dati;
        std::function<void(QTextEdit&)> verifica;
    } casi[] = {
        {"dispositivo", true, "<img src=\"/dev/zero\">x", [](QTextEdit& p) { EXPECT_EQ(p.toPlainText(), "x"); }},
        {"pipe", true, "<img src=\"" + pipe + "\">x", [](QTextEdit& p) { EXPECT_EQ(p.toPlainText(), "x"); }},
        // Taken whole or not at all: a word longer than the cap is refused, never split.
        {"riga lunga", false, QString(3 * l.caratteriParolaMassimi, QLatin1Char('x')), [&](QTextEdit& p) {
             EXPECT_TRUE(p.toPlainText().isEmpty());
         }},
        {"a capo", false, QString(l.paragrafiMassimi, QLatin1Char('\n')), nullptr},
        {"separatori", true, QString(QChar::ParagraphSeparator).repeated(l.paragrafiMassimi), nullptr},
        {"separatori di riga", false, QString(QChar::LineSeparator).repeated(l.paragrafiMassimi), nullptr},
        {"separatori di riga HTML", true, QString(QChar::LineSeparator).repeated(l.paragrafiMassimi), nullptr},
        {"CR LF", false, "uno\r\ndue\r\ntre", [](QTextEdit& p) { EXPECT_EQ(p.toPlainText(), "uno\ndue\ntre"); }},
    };
    enum class Modo { CtrlV, Incolla, Trascina };
    const struct {
        const char* nome;
        Modo modo;
    } modi[] = {{"Ctrl+V", Modo::CtrlV}, {"Incolla", Modo::Incolla}, {"trascinato", Modo::Trascina}};
    for (const auto& p : pagine) {
        QWidget* w = MostraFinestra(QString::fromLatin1(p.finestra));
        ASSERT_NE(w, nullptr);
        auto* box = w->findChild<QTextEdit*>(QString::fromLatin1(p.pagina));
        ASSERT_NE(box, nullptr);
        for (const auto& m : modi) {
            for (const auto& c : casi) {
                SCOPED_TRACE(std::string(p.finestra) + " " + m.nome + " " + c.caso);
                // The refusals leave the user's text; the others are pasted into an empty page.
                box->setPlainText(c.verifica ? QString() : QStringLiteral("mia"));
                auto* dati = new QMimeData;
                if (c.html) dati->setHtml(c.dati);
                else dati->setText(c.dati);
                QMouseEvent clic(QEvent::MouseButtonPress, QPointF(5, 5), box->viewport()->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                                 Qt::LeftButton, Qt::NoModifier);
                QCoreApplication::sendEvent(box->viewport(), &clic);
                w->window()->activateWindow();  // the popup's "Incolla" acts on the focus of the active window
                QCoreApplication::processEvents();
                QTextCursor fine = box->textCursor();
                fine.movePosition(QTextCursor::End);
                box->setTextCursor(fine);
                const QPoint punto = box->cursorRect().center();
                switch (m.modo) {
                case Modo::CtrlV: {
                    QGuiApplication::clipboard()->setMimeData(dati);
                    QKeyEvent incolla(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
                    QCoreApplication::sendEvent(box, &incolla);
                    break;
                }
                case Modo::Incolla: {
                    QGuiApplication::clipboard()->setMimeData(dati);
                    QContextMenuEvent destro(QContextMenuEvent::Mouse, punto, box->viewport()->mapToGlobal(punto));
                    QCoreApplication::sendEvent(box->viewport(), &destro);
                    QMenu* menu = nullptr;
                    for (QWidget* x : QApplication::allWidgets())
                        if (auto* q = qobject_cast<QMenu*>(x); q && q->isVisible() && q->objectName() == QLatin1String(p.popup)) menu = q;
                    ASSERT_NE(menu, nullptr);
                    QAction* voce = nullptr;
                    for (QAction* a : menu->actions())
                        if (a->text() == QLatin1String("Incolla")) voce = a;
                    ASSERT_NE(voce, nullptr);
                    menu->hide();
                    voce->trigger();
                    QCoreApplication::processEvents();
                    break;
                }
                case Modo::Trascina: {
                    QDragEnterEvent entra(punto, Qt::CopyAction, dati, Qt::LeftButton, Qt::NoModifier);
                    QCoreApplication::sendEvent(box->viewport(), &entra);
                    EXPECT_TRUE(entra.isAccepted());
                    QDropEvent lascia(QPointF(punto), Qt::CopyAction, dati, Qt::LeftButton, Qt::NoModifier);
                    QCoreApplication::sendEvent(box->viewport(), &lascia);
                    delete dati;
                    break;
                }
                }
                if (c.verifica) c.verifica(*box);
                else EXPECT_EQ(box->toPlainText(), "mia");
            }
        }
    }
}


// The e-mail's text takes plain text only, within the same caps, pasted with Ctrl+V: a picture is never read,
// a word beyond the word cap and line ends beyond the paragraphs' cap are refused and the text left.
TEST_F(Ostili, IncollatoNelTestoDellEmail) {
    const LimitiDocumento l;
    QWidget* w = MostraFinestra(QStringLiteral("POSTA1"));
    ASSERT_NE(w, nullptr);
    auto* box = w->findChild<QTextEdit*>(QStringLiteral("TextBox1"));
    ASSERT_NE(box, nullptr);
    const struct {
        const char* caso;
        bool html;
        QString dati;
        QString atteso;
        int paragrafi;
    } casi[] = {
        {"dispositivo", true, "<img src=\"/dev/zero\">x", "x", 1},
        {"riga lunga", false, QString(3 * l.caratteriParolaMassimi, QLatin1Char('x')), "mia", 1},
        {"a capo", false, QString(l.paragrafiMassimi, QLatin1Char('\n')), "mia", 1},
        {"CR LF", false, "uno\r\ndue", "uno\ndue", 2},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        box->setPlainText(c.atteso == QLatin1String("mia") ? QStringLiteral("mia") : QString());
        auto* dati = new QMimeData;
        if (c.html) {
            dati->setHtml(c.dati);
            dati->setText(QStringLiteral("x"));
        } else {
            dati->setText(c.dati);
        }
        QGuiApplication::clipboard()->setMimeData(dati);
        QKeyEvent incolla(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
        QCoreApplication::sendEvent(box, &incolla);
        EXPECT_EQ(box->toPlainText(), c.atteso);
        EXPECT_EQ(box->document()->blockCount(), c.paragrafi);
    }
}

}  // namespace
}  // namespace plimo::prova
