// The word processor's font and size boxes name the font the text is written in: at the caret and over a
// selection (empty when it mixes several), a new document's text included; what they name is what the .htm
// declares and the PDF prints. After "Nuovo testo" no account is named.
#include "scrittura_prova.h"

#include "stampanti_prova.h"
#include "common/ui/campi/campo_conto.h"
#include "office/rtf.h"
#include "office/stato_scrittura.h"
#include "office/ui/ZQWRITE.h"
#include "office/ui/famiglie_html.h"
#include "office/ui/stampa_testo.h"

#include <QComboBox>
#include <QFile>
#include <QFontComboBox>
#include <QFontInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTextCursor>
#include <QTextDocument>

namespace plimo::prova {
namespace {

class CarattereMostrato : public ConScrittura {
protected:
    void TearDown() override {
        ZQWRITE::impostaSceltaStampa({});
        ConScrittura::TearDown();
    }
};

// The size in points the text at `posizione` (the character after it) is drawn in.
double PuntiIn(const QTextDocument& doc, int posizione) {
    QTextCursor c(const_cast<QTextDocument*>(&doc));
    c.setPosition(posizione + 1);
    return c.charFormat().font().resolve(doc.defaultFont()).pointSizeF();
}

// The height of each word of a PDF's first page, as pdftotext lays its boxes.
QHash<QString, double> AltezzeParole(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000)) return {};
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression parola(QStringLiteral(R"re(<word xMin="[\d.]+" yMin="([\d.]+)" xMax="[\d.]+" yMax="([\d.]+)">([^<]*)<)re"));
    QHash<QString, double> altezze;
    for (auto it = parola.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        altezze.insert(m.captured(3), m.captured(2).toDouble() - m.captured(1).toDouble());
    }
    return altezze;
}

TEST_F(CarattereMostrato, LeCaselleSeguonoIlTestoEIlFileLeRipete) {
    auto* w = dynamic_cast<ZQWRITE*>(MostraFinestra(QStringLiteral("ZQWRITE")));
    ASSERT_NE(w, nullptr);
    BancoProva banco(*w, servizi);
    auto* carattere = banco.campo<QFontComboBox>(QStringLiteral("Carattere"));
    auto* dimensione = banco.campo<QComboBox>(QStringLiteral("Dimensione"));
    QTextEdit* testo = w->VisualWriter1();
    const QTextDocument& doc = *testo->document();

    // A new document: the boxes name the font its text is drawn in.
    testo->setFocus();
    banco.digita(QStringLiteral("VisualWriter1"), QStringLiteral("Alfa beta"));
    EXPECT_EQ(dimensione->currentText(), "12");
    EXPECT_EQ(PuntiIn(doc, 0), 12);
    EXPECT_EQ(carattere->currentText(), QFontInfo(doc.defaultFont()).family());
    EXPECT_EQ(carattere->currentText(), doc.defaultFont().family()) << "the family is one the box lists, not a generic name";

    // "beta" selected with the keys and made 24 points in the box; "Alfa" keeps its 12.
    for (int i = 0; i < 4; ++i) banco.tasto(QStringLiteral("VisualWriter1"), Qt::Key_Left, Qt::ShiftModifier);
    ASSERT_EQ(testo->textCursor().selectedText(), "beta");
    banco.scrivi(QStringLiteral("Dimensione"), QStringLiteral("24")).tasto(QStringLiteral("Dimensione"), Qt::Key_Return);
    EXPECT_EQ(PuntiIn(doc, 5), 24);
    EXPECT_EQ(PuntiIn(doc, 0), 12);

    // The whole text: one family, two sizes (the size box empty); the caret in each word names its own.
    testo->setFocus();
    banco.tasto(QStringLiteral("VisualWriter1"), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(dimensione->currentText(), "");
    EXPECT_EQ(carattere->currentText(), doc.defaultFont().family());
    banco.tasto(QStringLiteral("VisualWriter1"), Qt::Key_Home, Qt::ControlModifier);
    banco.tasto(QStringLiteral("VisualWriter1"), Qt::Key_Right);
    EXPECT_EQ(dimensione->currentText(), "12");
    banco.tasto(QStringLiteral("VisualWriter1"), Qt::Key_End);
    EXPECT_EQ(dimensione->currentText(), "24");

    // 12 set on "Alfa", where the box says 12 already: its size does not change.
    banco.tasto(QStringLiteral("VisualWriter1"), Qt::Key_Home);
    for (int i = 0; i < 4; ++i) banco.tasto(QStringLiteral("VisualWriter1"), Qt::Key_Right, Qt::ShiftModifier);
    ASSERT_EQ(testo->textCursor().selectedText(), "Alfa");
    EXPECT_EQ(dimensione->currentText(), "12");
    banco.scrivi(QStringLiteral("Dimensione"), QStringLiteral("12")).tasto(QStringLiteral("Dimensione"), Qt::Key_Return);
    EXPECT_EQ(PuntiIn(doc, 0), 12);

    // A font mixed into the selection empties the font box, not the size box.
    const QString altra = doc.defaultFont().family() == QLatin1String("DejaVu Serif") ? QStringLiteral("DejaVu Sans")
                                                                                       : QStringLiteral("DejaVu Serif");
    testo->setFocus();
    banco.scrivi(QStringLiteral("Carattere"), altra).tasto(QStringLiteral("Carattere"), Qt::Key_Return);
    EXPECT_EQ(carattere->currentText(), altra);
    testo->setFocus();
    banco.tasto(QStringLiteral("VisualWriter1"), Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(carattere->currentText(), "");
    EXPECT_EQ(dimensione->currentText(), "12");

    // The .htm declares the family the box named, with a family any program has, and the sizes.
    servizi.fileScelti = {file(QStringLiteral("carattere.htm"))};
    banco.premi(QStringLiteral("CSCmdBtn3"));
    QFile htm(file(QStringLiteral("carattere.htm")));
    ASSERT_TRUE(htm.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(htm.readAll());
    EXPECT_TRUE(html.contains(QStringLiteral("font-family:'%1',sans-serif; font-size:12pt").arg(doc.defaultFont().family())))
        << html.toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral("font-size:24pt"))) << html.toStdString();
    EXPECT_FALSE(html.contains(QStringLiteral("Sans Serif"))) << html.toStdString();

    // The PDF prints "beta" twice as tall as "Alfa": 24 points and the 12 the box said.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) GTEST_SKIP() << "pdftotext missing";
    StampantiProva nessuna{QString()};
    ZQWRITE::impostaSceltaStampa([](int, SceltaStampa&) { return true; });
    servizi.fileScelti = {file(QStringLiteral("carattere.pdf"))};
    banco.premi(QStringLiteral("CSCmdBtn4"));
    const QHash<QString, double> altezze = AltezzeParole(file(QStringLiteral("carattere.pdf")));
    ASSERT_TRUE(altezze.contains("Alfa") && altezze.contains("beta")) << altezze.size();
    EXPECT_NEAR(24 * altezze["Alfa"] / altezze["beta"], 12, 0.3);
}

// The family and size the text at `posizione` of the editor's document is drawn in.
QString FamigliaIn(const QTextDocument& doc, int posizione) {
    QTextCursor c(const_cast<QTextDocument*>(&doc));
    c.setPosition(posizione + 1);
    const QStringList f = c.charFormat().fontFamilies().toStringList();
    return f.isEmpty() ? doc.defaultFont().family() : f.first();
}

// Each piece of text of an RTF file as "text=font".
QStringList FontDelFile(const QString& percorso) {
    QFile f(percorso);
    DocumentoTesto d;
    if (!f.open(QIODevice::ReadOnly) || !LeggiRtf(f.readAll(), d)) return {QStringLiteral("unreadable")};
    QStringList pezzi;
    for (const Blocco& b : d.blocchi)
        for (const Pezzo& z : b.paragrafo.pezzi) pezzi << z.testo + QLatin1Char('=') + z.formato.carattere;
    return pezzi;
}

// An .rtf written by hand whose text names no font is shown, boxed and saved again in the document's font
// (\deff); text typed in the editor's font, at two sizes, and in another family is saved with every piece's font
// named, so that another word processor opens it in the fonts shown.
TEST_F(CarattereMostrato, IlCarattereDelDocumentoRtfAndataERitorno) {
    auto* w = dynamic_cast<ZQWRITE*>(MostraFinestra(QStringLiteral("ZQWRITE")));
    ASSERT_NE(w, nullptr);
    BancoProva banco(*w, servizi);
    auto* carattere = banco.campo<QFontComboBox>(QStringLiteral("Carattere"));
    QTextEdit* testo = w->VisualWriter1();
    const QTextDocument& doc = *testo->document();
    scriviFile(QStringLiteral("base.rtf"),
               "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Liberation Serif;}{\\f1\\fswiss Liberation Mono;}}\n"
               "\\pard\\plain\\fs20 Testo normale\\par\\pard\\plain{\\f1 Fisso} e normale\\par}");
    servizi.fileScelti = {file(QStringLiteral("base.rtf"))};
    banco.premi(QStringLiteral("CSCmdBtn2"));
    ASSERT_EQ(testo->toPlainText(), "Testo normale\nFisso e normale\n");
    EXPECT_EQ(FamigliaIn(doc, 0), "Liberation Serif");
    EXPECT_EQ(FamigliaIn(doc, 14), "Liberation Mono");
    EXPECT_EQ(FamigliaIn(doc, 20), "Liberation Serif");
    testo->setFocus();
    banco.tasto(QStringLiteral("VisualWriter1"), Qt::Key_Home, Qt::ControlModifier);
    banco.tasto(QStringLiteral("VisualWriter1"), Qt::Key_Right);
    EXPECT_EQ(carattere->currentText(), "Liberation Serif");
    servizi.fileScelti = {file(QStringLiteral("base2.rtf"))};
    banco.premi(QStringLiteral("CSCmdBtn3"));
    EXPECT_EQ(FontDelFile(file(QStringLiteral("base2.rtf"))),
              (QStringList{"Testo normale=Liberation Serif", "Fisso=Liberation Mono", " e normale=Liberation Serif"}));

    // A new text in the editor's font at 12 and 9 points and in another family at 16.
    banco.premi(QStringLiteral("CSCmdBtn1"));
    const QString propria = doc.defaultFont().family();
    const QString altra = propria == QLatin1String("DejaVu Serif") ? QStringLiteral("DejaVu Sans") : QStringLiteral("DejaVu Serif");
    testo->setFocus();
    banco.digita(QStringLiteral("VisualWriter1"), QStringLiteral("dodici"));
    banco.tasto(QStringLiteral("VisualWriter1"), Qt::Key_Return);
    banco.scrivi(QStringLiteral("Dimensione"), QStringLiteral("9")).tasto(QStringLiteral("Dimensione"), Qt::Key_Return);
    testo->setFocus();
    banco.digita(QStringLiteral("VisualWriter1"), QStringLiteral("nove"));
    banco.tasto(QStringLiteral("VisualWriter1"), Qt::Key_Return);
    banco.scrivi(QStringLiteral("Carattere"), altra).tasto(QStringLiteral("Carattere"), Qt::Key_Return);
    banco.scrivi(QStringLiteral("Dimensione"), QStringLiteral("16")).tasto(QStringLiteral("Dimensione"), Qt::Key_Return);
    testo->setFocus();
    banco.digita(QStringLiteral("VisualWriter1"), QStringLiteral("sedici"));
    ASSERT_EQ(testo->toPlainText(), "dodici\nnove\nsedici");
    servizi.fileScelti = {file(QStringLiteral("tre.rtf"))};
    banco.premi(QStringLiteral("CSCmdBtn3"));
    EXPECT_EQ(FontDelFile(file(QStringLiteral("tre.rtf"))),
              (QStringList{"dodici=" + propria, "nove=" + propria, "sedici=" + altra}));
    QFile tre(file(QStringLiteral("tre.rtf")));
    ASSERT_TRUE(tre.open(QIODevice::ReadOnly));
    const QByteArray rtf = tre.readAll();
    EXPECT_TRUE(rtf.contains("\\deff0")) << rtf.constData();
    EXPECT_TRUE(rtf.contains("{\\f0\\fnil " + propria.toLatin1() + ";}")) << rtf.constData();
}

// The families an .htm declares, written by hand: every list closed by the generic family of its first, a name
// quoted with a comma inside kept whole, the rest of each style as it was, the first declaration of a style and
// one after another alike.
TEST(FamiglieHtml, OgniElencoConLaSuaRiserva) {
    const struct {
        const char* html;
        const char* atteso;
    } casi[] = {
        {"<p style=\"font-family:'DejaVu Serif'; font-size:12pt\">x</p>",
         "<p style=\"font-family:'DejaVu Serif',serif; font-size:12pt\">x</p>"},
        {"<p style=\" font-size:9pt; font-family:'Liberation Mono'\">x</p>",
         "<p style=\" font-size:9pt; font-family:'Liberation Mono',monospace\">x</p>"},
        {"<span style=\"font-family:'Studio, Bold','Arial'\">x</span>",
         "<span style=\"font-family:'Studio, Bold','Arial',sans-serif\">x</span>"},
        {"<span style=\"font-family:'Arial',serif;\">x</span>", "<span style=\"font-family:'Arial',serif;\">x</span>"},
        {"<span style=\"color:#ff0000\">a, b</span>", "<span style=\"color:#ff0000\">a, b</span>"},
        {"<td style=\"font-family:'A'\"></td><td style=\"font-family:'B Sans'\"></td>",
         "<td style=\"font-family:'A',sans-serif\"></td><td style=\"font-family:'B Sans',sans-serif\"></td>"},
    };
    for (const auto& c : casi) EXPECT_EQ(FamiglieConRiserva(QString::fromLatin1(c.html)), QString::fromLatin1(c.atteso)) << c.html;
}

TEST_F(CarattereMostrato, NuovoTestoSenzaNominativo) {
    auto* w = dynamic_cast<ZQWRITE*>(MostraFinestra(QStringLiteral("ZQWRITE")));
    ASSERT_NE(w, nullptr);
    BancoProva banco(*w, servizi);
    w->Text1()->setText(QStringLiteral("ROSSI SPA"));
    w->VisualWriter1()->setFocus();
    banco.digita(QStringLiteral("VisualWriter1"), QStringLiteral("Caro cliente"));
    banco.rispondi({7}).premi(QStringLiteral("CSCmdBtn1"));
    EXPECT_TRUE(w->VisualWriter1()->toPlainText().isEmpty());
    EXPECT_EQ(w->Text1()->text(), "");
    EXPECT_EQ(banco.campo<QComboBox>(QStringLiteral("Dimensione"))->currentText(), "12");
}

}  // namespace
}  // namespace plimo::prova
