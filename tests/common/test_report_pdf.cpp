// The report document drawn with the real fonts: the print font's fallback, the measure of the fonts, reports
// written to real PDF files and read back with pdftotext (text in order, pages, positions), and pictures
// drawn at their place and size.
#include "common/report/documento_report.h"
#include "common/ui/disegno_report.h"

#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>

#include <gtest/gtest.h>

namespace plimo {
namespace {

// Each test gets a fresh fixture, hence its own measure of the real fonts and its own temporary
// folder, which is deleted with the fixture; no file passes from one test to another.
class ReportPdf : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running without a folder to write in.
    void SetUp() override {
        ASSERT_TRUE(cartella_.isValid());
    }

    // Returns the path even when writing fails, since the check is not fatal; the failure then
    // shows again when the file is read. Two calls with the default name in one test use the same
    // path.
    QString scrivi(const DocumentoReport& doc, const QString& nome = QStringLiteral("report.pdf")) {
        const QString file = cartella_.filePath(nome);
        QString errore;
        EXPECT_TRUE(ScriviPdf(doc, file, errore)) << errore.toStdString();
        return file;
    }

    // pdftotext's output, one entry per page.
    static QStringList pagineDiTesto(const QString& file, const QStringList& opzioni = {QStringLiteral("-layout")}) {
        QProcess p;
        // The final dash sends the text to standard output, so no second file is needed.
        p.start(QStringLiteral("pdftotext"), opzioni + QStringList{file, QStringLiteral("-")});
        EXPECT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        // A form feed closes each page, so two pages split into three parts, the last one empty.
        // Only that one part is dropped: a blank final page still counts as a page.
        QStringList pagine = QString::fromUtf8(p.readAllStandardOutput()).split(u'\f');
        if (!pagine.isEmpty() && pagine.last().trimmed().isEmpty()) pagine.removeLast();
        return pagine;
    }

    // The -layout option pads with spaces to imitate the page, so runs of spaces are reduced to
    // one and blank lines dropped. Expected lines need the same treatment before they are
    // compared.
    static QStringList righePiene(const QString& testo) {
        QStringList righe;
        for (const QString& r : testo.split(u'\n'))
            if (!r.trimmed().isEmpty()) righe << r.simplified();
        return righe;
    }

    MisuraTestoQt misura_;
    QTemporaryDir cartella_;
};

TEST_F(ReportPdf, MissingPrintFontFallsBackToLiberationMono) {
    const QString mono = QStringLiteral("Liberation Mono");
    const QFont sostituto = CarattereQt({QStringLiteral("Carattere Che Non Esiste"), 10, false});
    EXPECT_EQ(sostituto.family(), mono);
    // The family of a QFont is only the name asked for; QFontInfo tells which font the system
    // really matched, so both are checked.
    EXPECT_EQ(QFontInfo(sostituto).family(), mono);
    EXPECT_TRUE(QFontInfo(sostituto).fixedPitch());
    const bool courier = QFontDatabase::hasFamily(QStringLiteral("Courier New"));
    // Whether Courier New is installed depends on the machine, so the expected name follows the
    // font database.
    EXPECT_EQ(CarattereQt({QStringLiteral("Courier New"), 10, false}).family(),
              courier ? QStringLiteral("Courier New") : mono);
    // An installed font is used as named, with its size and weight.
    const QFont serif = CarattereQt({QStringLiteral("Liberation Serif"), 9, true});
    EXPECT_EQ(serif.family(), QStringLiteral("Liberation Serif"));
    EXPECT_EQ(serif.pointSizeF(), 9);
    EXPECT_TRUE(serif.bold());
}

TEST_F(ReportPdf, RealPrintFontHasTheMetricsOfTheFixedPitchMeasure) {
    const MisuraPassoFisso passoFisso;
    for (double punti : {9.0, 10.0, 12.0}) {
        const Carattere c{QStringLiteral("Courier New"), punti, false};
        // Tests laid out with the fixed-pitch measure hold for real pages only while the two line
        // heights agree. At 10 points a line is about 4 mm, so 2% allows 0.08 mm.
        EXPECT_NEAR(misura_.interlinea(c), passoFisso.interlinea(c), 0.02 * passoFisso.interlinea(c)) << punti;
    }
}

TEST_F(ReportPdf, PdfHoldsTheLinesInOrderOnTheirPages) {
    DocumentoReport doc(misura_);
    doc.impostaMargini(20, 15);
    doc.iniziaDocumento();
    doc.impostaCarattere(QStringLiteral("Courier New"), 10);
    doc.impostaGrassetto(true);
    doc.riga(QStringLiteral("PIANO DEI CONTI - Società Àèìòù S.r.l."));
    doc.impostaGrassetto(false);
    doc.riga(QString(40, QChar(0x00AF)));
    // Row 7 reads "00007  Conto numero 7  1.234,07": the number makes every row different, so a
    // lost, repeated or swapped row shows up.
    for (int i = 1; i <= 90; ++i) doc.riga(QStringLiteral("%1  Conto numero %2  1.234,%3").arg(i, 5, 10, QChar(u'0')).arg(i).arg(i % 100, 2, 10, QChar(u'0')));
    doc.nuovaPagina();
    doc.riga(QStringLiteral("Totale generale"));
    doc.fineDocumento();
    // With 15 mm above and 10 mm below, 272 mm hold about 68 lines of 4 mm: the 92 lines written
    // first take two pages, and the total opens the third.
    ASSERT_EQ(doc.numeroPagine(), 3);

    const QStringList pagine = pagineDiTesto(scrivi(doc));
    ASSERT_EQ(pagine.size(), 3);
    for (int p = 0; p < 3; ++p) {
        QStringList attese;
        for (const QString& r : doc.righe(p))
            if (!r.trimmed().isEmpty()) attese << r.simplified();
        EXPECT_EQ(righePiene(pagine[p]), attese) << "page " << p + 1;
    }
}

TEST_F(ReportPdf, PdfPlacesTextAtItsMillimetres) {
    DocumentoReport doc(misura_);
    doc.impostaMargini(20, 15);
    doc.impostaOrientamento(1);
    doc.iniziaDocumento();
    doc.impostaCarattere(QStringLiteral("Courier New"), 9);
    doc.riga(QStringLiteral("Margine"));
    doc.testoIn(113, 150, QStringLiteral("Posizionato"));
    // With -bbox the output is HTML giving the box of each word in points, not pages divided by
    // form feeds, so it is joined and searched as one text.
    const QString html = pagineDiTesto(scrivi(doc), {QStringLiteral("-bbox")}).join(QString());

    const QRegularExpression pagina(QStringLiteral(R"re(<page width="([\d.]+)" height="([\d.]+)")re"));
    const auto mp = pagina.match(html);
    ASSERT_TRUE(mp.hasMatch());
    EXPECT_NEAR(mp.captured(1).toDouble(), 297 * 72 / 25.4, 1);  // landscape A4
    EXPECT_NEAR(mp.captured(2).toDouble(), 210 * 72 / 25.4, 1);
    auto angolo = [&html](const QString& parola) {
        // The word replaces %1 in the pattern, and the two captures are the left and top edges of
        // its box. They are turned from points into millimetres: 320.3 points are 113 mm. Without
        // a match the captures are empty and the edges become 0.
        const QRegularExpression w(QStringLiteral(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)"[^>]*>%1<)re").arg(parola));
        const auto m = w.match(html);
        EXPECT_TRUE(m.hasMatch()) << parola.toStdString();
        return QPointF(m.captured(1).toDouble() * 25.4 / 72, m.captured(2).toDouble() * 25.4 / 72);
    };
    const QPointF margine = angolo(QStringLiteral("Margine")), posto = angolo(QStringLiteral("Posizionato"));
    EXPECT_NEAR(margine.x(), 20, 0.5);
    EXPECT_NEAR(margine.y(), 15, 0.7);
    EXPECT_NEAR(posto.x(), 113, 0.5);
    EXPECT_NEAR(posto.y(), 150, 0.7);
}

TEST_F(ReportPdf, RichBlockSplitOverPagesKeepsEveryLineOnce) {
    QString html;
    // The filler is 40 characters repeated 8 times; with its two markers a paragraph has 337
    // characters, about four lines of 87. Forty such paragraphs need more than two pages.
    const QString riempitivo = QStringLiteral("parole di riempimento per andare a capo ").repeated(8);
    for (int i = 1; i <= 40; ++i)
        html += QStringLiteral("<p style=\"margin-top:0px; margin-bottom:0px;\"><b>alfa%1</b> %2 omega%1</p>").arg(i, 3, 10, QChar(u'0')).arg(riempitivo);
    DocumentoReport doc(misura_);
    doc.iniziaDocumento();
    doc.impostaCarattere(QStringLiteral("Courier New"), 10);
    doc.riga(QStringLiteral("Note"));
    doc.testoRicco(html);
    doc.riga(QStringLiteral("Dopo le note"));
    doc.fineDocumento();
    ASSERT_GE(doc.numeroPagine(), 3);

    const QStringList pagine = pagineDiTesto(scrivi(doc), {});
    ASSERT_EQ(pagine.size(), doc.numeroPagine());
    const QString tutto = pagine.join(QString());
    // Only the markers at the two ends of each paragraph and the lines around the block are picked
    // out, so the places where the filler wraps do not matter.
    static const QRegularExpression segno(QStringLiteral(R"(\b(?:alfa|omega)\d{3}\b|Note|Dopo le note)"));
    QStringList visti;
    for (auto it = segno.globalMatch(tutto); it.hasNext();) visti << it.next().captured();
    QStringList attesi{QStringLiteral("Note")};
    for (int i = 1; i <= 40; ++i)
        attesi << QStringLiteral("alfa%1").arg(i, 3, 10, QChar(u'0')) << QStringLiteral("omega%1").arg(i, 3, 10, QChar(u'0'));
    attesi << QStringLiteral("Dopo le note");
    // Every paragraph once, in order, none lost or repeated at a page break.
    EXPECT_EQ(visti.join(u' ').toStdString(), attesi.join(u' ').toStdString());

    // Some paragraph starts on one page and ends on the next: the block is split between lines, not paragraphs.
    bool spezzato = false;
    // One paragraph with its alfa on a page and its omega on the next is enough, and the search
    // stops there.
    for (int i = 1; i <= 40 && !spezzato; ++i) {
        const QString n = QStringLiteral("%1").arg(i, 3, 10, QChar(u'0'));
        for (int p = 0; p + 1 < pagine.size(); ++p)
            if (pagine[p].contains(QStringLiteral("alfa") + n) && pagine[p + 1].contains(QStringLiteral("omega") + n))
                spezzato = true;
    }
    EXPECT_TRUE(spezzato);
}

TEST_F(ReportPdf, PicturesAreDrawnAtTheirPlaceAndSize) {
    QImage rossa(200, 100, QImage::Format_RGB32);
    rossa.fill(Qt::red);
    const QString file = cartella_.filePath(QStringLiteral("rossa.png"));
    ASSERT_TRUE(rossa.save(file));
    DocumentoReport doc(misura_);
    doc.iniziaDocumento();
    doc.immagineInScala(file, 10, 10, 50);      // 200 x 100 pixels at 96 per inch, halved: 26.5 x 13.2 mm
    doc.immagine(file, 100, 100, 20, 40);       // stretched to 20 x 40 mm

    QImage foglio(qRound(kLarghezzaA4 / 25.4 * 96), qRound(kAltezzaA4 / 25.4 * 96), QImage::Format_RGB32);
    // The resolution must agree with the size in pixels: A4 at 96 per inch is 794 x 1123, and the
    // painter takes its scale from these values.
    foglio.setDotsPerMeterX(qRound(96 / 0.0254));
    foglio.setDotsPerMeterY(qRound(96 / 0.0254));
    foglio.fill(Qt::white);
    {
        // The inner block ends the painter before the pixels are read.
        QPainter p(&foglio);
        DisegnaPagina(p, doc.pagine()[0]);
    }
    auto colore = [&foglio](double xMm, double yMm) {
        return QColor(foglio.pixel(qRound(xMm / 25.4 * 96), qRound(yMm / 25.4 * 96)));
    };
    const QColor rosso(Qt::red), bianco(Qt::white);
    // The first picture covers 10 to 36.5 mm across and 10 to 23.2 mm down: two points just inside
    // it, then one to its right and one below.
    EXPECT_EQ(colore(11, 11), rosso);
    EXPECT_EQ(colore(35.5, 22), rosso);
    EXPECT_EQ(colore(38, 15), bianco);
    EXPECT_EQ(colore(15, 25), bianco);
    // The second covers 100 to 120 mm across and 100 to 140 mm down, probed the same way near
    // opposite corners and beyond two edges.
    EXPECT_EQ(colore(101, 101), rosso);
    EXPECT_EQ(colore(119, 139), rosso);
    EXPECT_EQ(colore(122, 120), bianco);
    EXPECT_EQ(colore(110, 142), bianco);
}

// A rich-text page printed: its pictures come from the page's own document, never from a file of the same
// name in the current folder, which is not read whether the page's HTML names it or not.
TEST_F(ReportPdf, RichPagePicturesComeFromThePageNeverFromFiles) {
    QImage rossa(200, 100, QImage::Format_RGB32), verde(200, 100, QImage::Format_RGB32);
    rossa.fill(Qt::red);
    verde.fill(Qt::green);
    // A green decoy bears the very name of the page's red picture. That name has no extension, so
    // the format has to be given.
    ASSERT_TRUE(verde.save(cartella_.filePath(QStringLiteral("plimo-immagine-1")), "PNG"));
    const QString prima = QDir::currentPath();
    // A relative name would now find the decoy. The folder is process-wide, so it is put back at
    // the end.
    ASSERT_TRUE(QDir::setCurrent(cartella_.path()));
    QTextDocument pagina;
    pagina.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("plimo-immagine-1")), rossa);
    QTextCursor c(&pagina);
    c.insertText(QStringLiteral("Nota "));
    c.insertImage(QStringLiteral("plimo-immagine-1"));
    // HtmlDaStampare must bring the picture's data along, while toHtml only names it: the second
    // case expects no red, and neither may show green.
    const struct {
        const char* caso;
        QString html;
        bool rossa;
    } casi[] = {
        {"pagina stampata", HtmlDaStampare(pagina), true},
        {"nome senza dati", pagina.toHtml(), false},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.caso);
        DocumentoReport doc(misura_);
        doc.iniziaDocumento();
        doc.testoRicco(caso.html);
        doc.fineDocumento();
        QImage foglio(qRound(kLarghezzaA4 / 25.4 * 96), qRound(kAltezzaA4 / 25.4 * 96), QImage::Format_RGB32);
        foglio.setDotsPerMeterX(qRound(96 / 0.0254));
        foglio.setDotsPerMeterY(qRound(96 / 0.0254));
        foglio.fill(Qt::white);
        {
            QPainter p(&foglio);
            DisegnaPagina(p, doc.pagine()[0]);
        }
        int rossi = 0, verdi = 0;
        for (int y = 0; y < foglio.height(); ++y)
            for (int x = 0; x < foglio.width(); ++x) {
                const QRgb punto = foglio.pixel(x, y);
                rossi += punto == qRgb(255, 0, 0);
                verdi += punto == qRgb(0, 255, 0);
            }
        // The picture has 20,000 pixels at full size, so a threshold of 1000 leaves room for
        // scaling and blended edges.
        EXPECT_EQ(rossi > 1000, caso.rossa);
        EXPECT_EQ(verdi, 0);
    }
    QDir::setCurrent(prima);
}

TEST_F(ReportPdf, UnwritablePdfIsAFailureWithItsReason) {
    DocumentoReport doc(misura_);
    doc.riga(QStringLiteral("testo"));
    QString errore;
    // The folder "manca" is not created, so the file cannot be opened for writing.
    const QString file = cartella_.filePath(QStringLiteral("manca/report.pdf"));
    EXPECT_FALSE(ScriviPdf(doc, file, errore));
    EXPECT_FALSE(errore.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(file));
}

}  // namespace
}  // namespace plimo
