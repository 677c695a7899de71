// The word processor's font and size boxes as a user drives them: values no font takes refused, the format kept
// across a picture and dropped by "Nuovo testo"; clipboards whose rich text is not RTF, or RTF the reader refuses.
#include "scrittura_prova.h"

#include "office/ui/ZQWRITE.h"
#include "shell/ui/menu_popup_finestre.h"

#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFontComboBox>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMimeData>
#include <QTextCursor>
#include <QTextDocument>

#include <cmath>

namespace plimo::prova {
namespace {

using CaselleCarattere = ConScrittura;

// The size in points and the family the character after `posizione` is drawn in.
double PuntiDopo(const QTextDocument& doc, int posizione) {
    QTextCursor c(const_cast<QTextDocument*>(&doc));
    c.setPosition(posizione + 1);
    return c.charFormat().font().resolve(doc.defaultFont()).pointSizeF();
}
QString FamigliaDopo(const QTextDocument& doc, int posizione) {
    QTextCursor c(const_cast<QTextDocument*>(&doc));
    c.setPosition(posizione + 1);
    const QStringList f = c.charFormat().fontFamilies().toStringList();
    return f.isEmpty() ? doc.defaultFont().family() : f.first();
}

// Sizes no font takes are refused with a beep, the text and the box keeping the size in force; the edges of the
// range are taken; what is saved never holds a size a reader cannot take.
TEST_F(CaselleCarattere, DimensioneFuoriMisuraRifiutata) {
    auto* w = apri();
    ASSERT_NE(w, nullptr);
    BancoProva banco(*w, servizi);
    auto* dimensione = banco.campo<QComboBox>(QStringLiteral("Dimensione"));
    const QTextDocument& doc = *w->VisualWriter1()->document();
    w->VisualWriter1()->setFocus();
    banco.digita(QStringLiteral("VisualWriter1"), QStringLiteral("Alfa"));
    const struct {
        const char* scritto;
        double punti;  // 0: refused
        const char* casella;
    } casi[] = {{"inf", 0, "12"},    {"nan", 0, "12"},   {"1e9", 0, "12"},          {"100000", 0, "12"},
                {"0,0001", 0, "12"}, {"0", 0, "12"},     {"-5", 0, "12"},           {"dieci", 0, "12"},
                {"1638", 1638, "1638"}, {"1638,5", 0, "1638"}, {"0,9", 0, "1638"}, {"1,0", 1, "1"},
                {"10,5", 10.5, "10,5"}};
    double attesi = 12;
    int beep = 0;
    for (const auto& c : casi) {
        w->VisualWriter1()->setFocus();
        banco.tasto(QStringLiteral("VisualWriter1"), Qt::Key_A, Qt::ControlModifier);
        banco.scrivi(QStringLiteral("Dimensione"), QString::fromLatin1(c.scritto)).tasto(QStringLiteral("Dimensione"), Qt::Key_Return);
        if (c.punti == 0) ++beep;
        else attesi = c.punti;
        EXPECT_EQ(PuntiDopo(doc, 0), attesi) << c.scritto;
        EXPECT_EQ(PuntiDopo(doc, 3), attesi) << c.scritto;
        EXPECT_EQ(dimensione->currentText(), c.casella) << c.scritto;
        EXPECT_EQ(servizi.beep_, beep) << c.scritto;
        EXPECT_EQ(doc.toPlainText(), "Alfa") << c.scritto;
    }
    // "nan" typed last over the text, then saved: the file holds the size in force.
    banco.tasto(QStringLiteral("VisualWriter1"), Qt::Key_A, Qt::ControlModifier);
    banco.scrivi(QStringLiteral("Dimensione"), QStringLiteral("nan")).tasto(QStringLiteral("Dimensione"), Qt::Key_Return);
    for (const char* nome : {"nan.rtf", "nan.htm"}) {
        servizi.fileScelti = {file(QString::fromLatin1(nome))};
        banco.rispondi({6, 6}).premi(QStringLiteral("CSCmdBtn3"));
        QFile f(file(QString::fromLatin1(nome)));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << nome;
        const QByteArray dati = f.readAll().toLower();
        EXPECT_FALSE(dati.contains("nan") || dati.contains("inf")) << nome;
    }
}

// A family name typed in the font box: one not installed (or none) is refused with a beep and the box names the
// text's family again; one typed in other letters' case is taken in the installed spelling.
TEST_F(CaselleCarattere, NomeDiCarattereDigitato) {
    auto* w = apri();
    ASSERT_NE(w, nullptr);
    BancoProva banco(*w, servizi);
    auto* carattere = banco.campo<QFontComboBox>(QStringLiteral("Carattere"));
    const QTextDocument& doc = *w->VisualWriter1()->document();
    w->VisualWriter1()->setFocus();
    banco.digita(QStringLiteral("VisualWriter1"), QStringLiteral("Alfa"));
    const QString iniziale = FamigliaDopo(doc, 0);
    const struct {
        const char* scritto;
        const char* famiglia;  // null: refused, the family stays
    } casi[] = {{"Pippo Sans", nullptr}, {"dejavu serif", "DejaVu Serif"}, {"", nullptr}, {"Pippo Sans", nullptr}};
    QString attesa = iniziale;
    int beep = 0;
    for (const auto& c : casi) {
        w->VisualWriter1()->setFocus();
        banco.tasto(QStringLiteral("VisualWriter1"), Qt::Key_A, Qt::ControlModifier);
        // The box emptied as a person does, then the name typed.
        banco.scrivi(QStringLiteral("Carattere"), QString())
            .tasto(QStringLiteral("Carattere"), Qt::Key_A, Qt::ControlModifier)
            .tasto(QStringLiteral("Carattere"), Qt::Key_Delete)
            .digita(QStringLiteral("Carattere"), QString::fromLatin1(c.scritto))
            .tasto(QStringLiteral("Carattere"), Qt::Key_Return);
        if (c.famiglia) attesa = QString::fromLatin1(c.famiglia);
        else ++beep;
        EXPECT_EQ(FamigliaDopo(doc, 0), attesa) << c.scritto;
        EXPECT_EQ(FamigliaDopo(doc, 3), attesa) << c.scritto;
        EXPECT_EQ(carattere->currentText(), attesa) << c.scritto;
        EXPECT_EQ(QFontInfo(QFont(attesa)).family(), attesa) << c.scritto << ": drawn as named";
        EXPECT_EQ(servizi.beep_, beep) << c.scritto;
    }
}

// Words typed after a picture keep the font and the size chosen before it.
TEST_F(CaselleCarattere, FormatoDopoUnImmagine) {
    auto* w = apri();
    ASSERT_NE(w, nullptr);
    BancoProva banco(*w, servizi);
    auto* carattere = banco.campo<QFontComboBox>(QStringLiteral("Carattere"));
    auto* dimensione = banco.campo<QComboBox>(QStringLiteral("Dimensione"));
    QImage punti(20, 10, QImage::Format_RGB32);
    punti.fill(Qt::red);
    punti.save(file(QStringLiteral("p.png")));
    w->VisualWriter1()->setFocus();
    banco.scrivi(QStringLiteral("Dimensione"), QStringLiteral("20")).tasto(QStringLiteral("Dimensione"), Qt::Key_Return);
    banco.scrivi(QStringLiteral("Carattere"), QStringLiteral("DejaVu Serif")).tasto(QStringLiteral("Carattere"), Qt::Key_Return);
    banco.digita(QStringLiteral("VisualWriter1"), QStringLiteral("Alfa "));
    servizi.fileScelti = {file(QStringLiteral("p.png"))};
    EseguiVocePopup("pop6b");
    banco.digita(QStringLiteral("VisualWriter1"), QStringLiteral(" beta"));
    const QTextDocument& doc = *w->VisualWriter1()->document();
    ASSERT_EQ(doc.toPlainText(), QStringLiteral("Alfa ") + QChar::ObjectReplacementCharacter + QStringLiteral(" beta"));
    for (int i : {0, 7, 10}) {
        EXPECT_EQ(PuntiDopo(doc, i), 20) << i;
        EXPECT_EQ(FamigliaDopo(doc, i), "DejaVu Serif") << i;
    }
    EXPECT_EQ(carattere->currentText(), "DejaVu Serif");
    EXPECT_EQ(dimensione->currentText(), "20");
}

// "Nuovo testo" after text in a chosen font: the boxes and what is typed next are the new document's own.
TEST_F(CaselleCarattere, NuovoTestoRiparteDalCarattereDiPartenza) {
    auto* w = apri();
    ASSERT_NE(w, nullptr);
    BancoProva banco(*w, servizi);
    auto* carattere = banco.campo<QFontComboBox>(QStringLiteral("Carattere"));
    auto* dimensione = banco.campo<QComboBox>(QStringLiteral("Dimensione"));
    const QTextDocument& doc = *w->VisualWriter1()->document();
    const QString partenza = carattere->currentText();
    ASSERT_NE(partenza, "DejaVu Serif");
    w->VisualWriter1()->setFocus();
    banco.scrivi(QStringLiteral("Carattere"), QStringLiteral("DejaVu Serif")).tasto(QStringLiteral("Carattere"), Qt::Key_Return);
    banco.scrivi(QStringLiteral("Dimensione"), QStringLiteral("20")).tasto(QStringLiteral("Dimensione"), Qt::Key_Return);
    banco.digita(QStringLiteral("VisualWriter1"), QStringLiteral("Ciao"));
    ASSERT_EQ(FamigliaDopo(doc, 0), "DejaVu Serif");
    banco.rispondi({7}).premi(QStringLiteral("CSCmdBtn1"));
    ASSERT_TRUE(doc.toPlainText().isEmpty());
    EXPECT_EQ(carattere->currentText(), partenza);
    EXPECT_EQ(dimensione->currentText(), "12");
    w->VisualWriter1()->setFocus();
    banco.digita(QStringLiteral("VisualWriter1"), QStringLiteral("Nuovo"));
    EXPECT_EQ(FamigliaDopo(doc, 0), partenza);
    EXPECT_EQ(PuntiDopo(doc, 0), 12);
    EXPECT_EQ(carattere->currentText(), partenza);
    EXPECT_EQ(dimensione->currentText(), "12");
}

// A clipboard with plain text beside rich text that is not RTF, or beside RTF the reader refuses: the plain
// text is pasted, nothing refused.
TEST_F(CaselleCarattere, TestoSempliceAccantoAUnRichTextNonLetto) {
    const struct {
        const char* formato;
        QByteArray dati;
    } casi[] = {{"text/richtext", "<bold>Ciao</bold> mondo"},
                {"text/rtf", "{\\rtf1 " + QByteArray(100, '{') + "x" + QByteArray(101, '}')},
                {"application/rtf", "{\\rtf1 " + QByteArray(100, '{') + "x" + QByteArray(101, '}')}};
    auto* w = apri();
    ASSERT_NE(w, nullptr);
    BancoProva banco(*w, servizi);
    for (const auto& c : casi) {
        w->VisualWriter1()->clear();
        w->VisualWriter1()->setFocus();
        auto* dati = new QMimeData;
        dati->setData(QString::fromLatin1(c.formato), c.dati);
        dati->setText(QStringLiteral("Ciao mondo"));
        QGuiApplication::clipboard()->setMimeData(dati);
        banco.tasto(QStringLiteral("VisualWriter1"), Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(w->VisualWriter1()->toPlainText(), "Ciao mondo") << c.formato;
        EXPECT_EQ(banco.campo<QLabel>(QStringLiteral("Avviso"))->text(), "") << c.formato;
    }
}

}  // namespace
}  // namespace plimo::prova
