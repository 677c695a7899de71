// The print preview ANTEP and the ways a report leaves the program: zoom and page controls, "Stampa",
// another printer, "Crea PDF" with its overwrite question, failures shown, and the PDF output standing in for
// a missing printer. The window is shown non-modally and the printers are scripted.
#include "archive/sessione.h"
#include "common/ui/antep.h"
#include "common/ui/disegno_report.h"
#include "servizi_prova.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include <vector>

namespace plimo {
namespace {

// Drives the preview dialog by clicking its child widgets, found by object name, and checks what
// it did against two doubles: this one, which stands in for the system's printers and records
// jobs, and the fixture's services, which hand out queued answers and log messages. A click runs
// its whole action before returning, so choices, file names and replies have to be queued first.
// Nothing is printed on paper, but PDF files are really written, into a temporary folder belonging
// to each test.
class StampantiProva : public Stampanti {
public:
    // Registers this object as the program's printers for as long as it lives. One instance at a
    // time: the destructor clears the registration whichever object holds it.
    StampantiProva() { impostaStampanti(this); }
    ~StampantiProva() override { impostaStampanti(nullptr); }

    QString nomePredefinita = QStringLiteral("Ufficio");
    QString guasto;  // not empty: every print fails with this reason
    struct Stampa {
        QString stampante;
        QStringList primaPagina;
        int pagine = 0;
    };
    // Successful jobs only, in printing order.
    std::vector<Stampa> stampe;

    QString predefinita() override { return nomePredefinita; }
    bool stampa(const DocumentoReport& doc, const QString& stampante, QString& errore, const Avanzamento&) override {
        // A scripted failure returns before the job is recorded, so a failed print leaves the list
        // unchanged.
        if (!guasto.isEmpty()) {
            errore = guasto;
            return false;
        }
        stampe.push_back({stampante, doc.righe(0), doc.numeroPagine()});
        return true;
    }
};

// The framework builds a new fixture for every test, so jobs, messages and queued answers start
// empty each time.
class AntepTest : public ::testing::Test {
protected:
    void SetUp() override {
        azzeraSessione();
        // Set after the reset and before a test builds its dialog, so 80 is the zoom each preview
        // starts from unless the test changes it.
        sessione().param.r.zoomAnteprima = QStringLiteral("80");
        // A fatal failure here keeps the test body from running without a folder to write into.
        ASSERT_TRUE(cartella_.isValid());
    }
    void TearDown() override { azzeraSessione(); }

    // A finished report of `pagine` pages.
    static DocumentoReport report(int pagine, bool concluso = true) {
        DocumentoReport doc;
        doc.iniziaDocumento();
        for (int p = 1; p <= pagine; ++p) {
            // Breaks go between pages only: 3 pages take 2 calls, the first page needing none.
            if (p > 1) doc.nuovaPagina();
            doc.riga(QStringLiteral("Pagina %1").arg(p));
        }
        if (concluso) doc.fineDocumento();
        return doc;
    }

    // The dialog must have a label with this object name, because findChild gives null otherwise
    // and the result is used directly.
    static QString testo(ANTEP& w, const char* nome) { return w.findChild<QLabel*>(QLatin1String(nome))->text(); }
    static void clic(ANTEP& w, const char* nome) { w.findChild<QPushButton*>(QLatin1String(nome))->click(); }
    // The arrows of all the spins share the names "su" and "giu", so the spin is found first and
    // the arrow looked up inside it.
    static void freccia(ANTEP& w, const char* spin, const char* verso) {
        w.findChild<QWidget*>(QLatin1String(spin))->findChild<QToolButton*>(QLatin1String(verso))->click();
    }

    prova::ServiziProva servizi_;
    StampantiProva stampanti_;
    QTemporaryDir cartella_;
};

TEST_F(AntepTest, LoadShowsTheZoomOfTheParametersAndThePageCount) {
    ANTEP w(report(3));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Anteprima di stampa"));
    EXPECT_EQ(testo(w, "Label3"), QStringLiteral("80"));
    EXPECT_EQ(testo(w, "Label1"), QStringLiteral("1"));
    EXPECT_EQ(testo(w, "Label5"), QStringLiteral("1/3"));
    EXPECT_EQ(w.paginaMostrata(), 1);

    // A document not ended keeps the page label as loaded.
    ANTEP aperto(report(3, false));
    EXPECT_EQ(testo(aperto, "Label5"), QStringLiteral("1/1"));
}

TEST_F(AntepTest, ZoomMovesByFiveWithinTheControlsBounds) {
    ANTEP w(report(1));
    freccia(w, "Spin2", "su");
    EXPECT_EQ(testo(w, "Label3"), QStringLiteral("85"));
    // From 85 this goes up to 90, then down through 85 and 80 to 75.
    freccia(w, "Spin2", "su");
    freccia(w, "Spin2", "giu");
    freccia(w, "Spin2", "giu");
    freccia(w, "Spin2", "giu");
    EXPECT_EQ(testo(w, "Label3"), QStringLiteral("75"));
    EXPECT_EQ(w.zoom(), 75);

    struct Caso {
        QString parametro;
        const char* verso;
        int atteso;  // the zoom the label shows after one step
    };
    // The range is 10 to 400. 12 less 5 would be 7 and stops at 10; 1000 is brought to 400 before
    // the step, hence 395 and not 400. Text that is no number counts as 80, so "abc" goes up to
    // 85.
    const Caso casi[] = {
        {"400", "su", 400}, {"10", "giu", 10}, {"12", "giu", 10}, {"abc", "su", 85}, {"", "giu", 75}, {"1000", "giu", 395},
    };
    for (const Caso& c : casi) {
        // Each case needs a new dialog, built after the parameter is written.
        sessione().param.r.zoomAnteprima = c.parametro;
        ANTEP z(report(1));
        freccia(z, "Spin2", c.verso);
        EXPECT_EQ(testo(z, "Label3"), QString::number(c.atteso)) << c.parametro.toStdString();
    }
}

TEST_F(AntepTest, PageControlsStayWithinTheDocument) {
    ANTEP w(report(3));
    // Two presses reach page 3; the other three must change nothing.
    for (int i = 0; i < 5; ++i) freccia(w, "Spin", "su");
    EXPECT_EQ(w.paginaMostrata(), 3);
    EXPECT_EQ(testo(w, "Label1"), QStringLiteral("3"));
    freccia(w, "Spin", "giu");
    EXPECT_EQ(w.paginaMostrata(), 2);
    freccia(w, "Spin3", "giu");
    EXPECT_EQ(w.paginaMostrata(), 1);
    EXPECT_EQ(testo(w, "Label1"), QStringLiteral("1"));
    freccia(w, "Spin", "giu");
    EXPECT_EQ(w.paginaMostrata(), 1);
    // One press goes from page 1 to page 3: this spin jumps to the end, where "Spin" moves one
    // page at a time. The step down from page 2 above could not tell the two apart.
    freccia(w, "Spin3", "su");
    EXPECT_EQ(w.paginaMostrata(), 3);
    EXPECT_EQ(testo(w, "Label1"), QStringLiteral("3"));
    EXPECT_EQ(testo(w, "Label5"), QStringLiteral("1/3"));  // the page count, not the page shown

    // An empty document still shows one blank page.
    ANTEP vuoto{DocumentoReport()};
    freccia(vuoto, "Spin3", "su");
    EXPECT_EQ(vuoto.paginaMostrata(), 1);
}

TEST_F(AntepTest, StampaPrintsTheWholeDocumentOnceAndCloses) {
    ANTEP w(report(2));
    w.show();
    clic(w, "command1");
    // Fatal, because the lines below index the first job.
    ASSERT_EQ(stampanti_.stampe.size(), 1u);
    EXPECT_EQ(stampanti_.stampe[0].stampante, QStringLiteral("Ufficio"));
    EXPECT_EQ(stampanti_.stampe[0].pagine, 2);
    EXPECT_EQ(stampanti_.stampe[0].primaPagina, QStringList{"Pagina 1"});
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), QDialog::Accepted);

    ANTEP annullata(report(2));
    annullata.show();
    clic(annullata, "command3");
    // Still the one job of the first dialog: cancelling adds none.
    EXPECT_EQ(stampanti_.stampe.size(), 1u);
    EXPECT_FALSE(annullata.isVisible());
    EXPECT_EQ(annullata.result(), QDialog::Rejected);
}

TEST_F(AntepTest, AnotherPrinterIsUsedOnlyWhenChosen) {
    ANTEP w(report(1));
    w.show();
    clic(w, "Command2");  // chooser cancelled: nothing printed, the preview stays
    EXPECT_TRUE(stampanti_.stampe.empty());
    EXPECT_TRUE(w.isVisible());

    servizi_.stampantiScelte.push_back(QStringLiteral("Amministrazione"));
    clic(w, "Command2");
    ASSERT_EQ(stampanti_.stampe.size(), 1u);
    EXPECT_EQ(stampanti_.stampe[0].stampante, QStringLiteral("Amministrazione"));
    EXPECT_FALSE(w.isVisible());

    // The system dialog's PDF output writes a file instead.
    ANTEP pdf(report(1));
    pdf.show();
    servizi_.stampantiScelte.push_back(QStringLiteral("PDF"));
    // The PDF choice is followed by a file chooser, so both answers are queued before the one
    // click.
    servizi_.fileScelti.push_back(cartella_.filePath(QStringLiteral("scelta.pdf")));
    clic(pdf, "Command2");
    EXPECT_TRUE(QFile::exists(cartella_.filePath(QStringLiteral("scelta.pdf"))));
    // The count is still that of the job before, as the PDF output does not go through the
    // printers.
    EXPECT_EQ(stampanti_.stampe.size(), 1u);
    EXPECT_FALSE(pdf.isVisible());
}

TEST_F(AntepTest, PrintFailureIsShownAndThePreviewStays) {
    stampanti_.guasto = QStringLiteral("Carta esaurita");
    ANTEP w(report(1));
    w.show();
    clic(w, "command1");
    ASSERT_EQ(servizi_.messaggi.size(), 1u);
    EXPECT_EQ(servizi_.messaggi[0].tipo, 16);
    EXPECT_TRUE(servizi_.messaggi[0].testo.contains(QStringLiteral("Ufficio")));
    EXPECT_TRUE(servizi_.messaggi[0].testo.contains(QStringLiteral("Carta esaurita")));
    EXPECT_TRUE(w.isVisible());
    // A dialog not yet closed already has result 0, the same value as Rejected, so the test can
    // only rule out Accepted.
    EXPECT_NE(w.result(), QDialog::Accepted);
}

TEST_F(AntepTest, CreaPdfWritesTheFileAndAsksBeforeReplacing) {
    ANTEP w(report(2));
    w.show();
    const QString file = cartella_.filePath(QStringLiteral("bilancio.pdf"));
    servizi_.fileScelti.push_back(cartella_.filePath(QStringLiteral("bilancio")));  // the extension is added
    clic(w, "Commad5");
    ASSERT_TRUE(QFile::exists(file));
    // A new file name raises no question.
    EXPECT_TRUE(servizi_.messaggi.empty());
    EXPECT_TRUE(w.isVisible());  // the preview stays open
    QFile letto(file);
    ASSERT_TRUE(letto.open(QIODevice::ReadOnly));
    EXPECT_TRUE(letto.read(5).startsWith("%PDF"));
    letto.close();

    // An existing file: "No" gives the chooser again (cancelled here) and leaves the file as it was.
    {
        // The block closes the file, and so flushes the marker text, before the dialog meets it.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("vecchio");
    }
    // One name only: when "No" brings the chooser back, the queue is empty, which counts as
    // cancelling.
    servizi_.fileScelti.push_back(file);
    servizi_.risposte.push_back(7);
    clic(w, "Commad5");
    ASSERT_EQ(servizi_.messaggi.size(), 1u);
    EXPECT_EQ(servizi_.messaggi[0].tipo, 292);
    EXPECT_TRUE(servizi_.messaggi[0].testo.contains(QStringLiteral("bilancio.pdf")));
    QFile vecchio(file);
    ASSERT_TRUE(vecchio.open(QIODevice::ReadOnly));
    EXPECT_EQ(vecchio.readAll(), QByteArray("vecchio"));
    // Needed for the second open below, since a QFile that is already open refuses to open again.
    vecchio.close();

    // "Yes" replaces it. A question closed without an answer would have replaced nothing.
    servizi_.fileScelti.push_back(file);
    servizi_.risposte.push_back(6);
    clic(w, "Commad5");
    ASSERT_TRUE(vecchio.open(QIODevice::ReadOnly));
    EXPECT_TRUE(vecchio.read(5).startsWith("%PDF"));
    EXPECT_TRUE(w.isVisible());
}

TEST_F(AntepTest, PdfFailureIsShown) {
    ANTEP w(report(1));
    // The folder "manca" is never created, so the file cannot be written.
    servizi_.fileScelti.push_back(cartella_.filePath(QStringLiteral("manca/report.pdf")));
    clic(w, "Commad5");
    ASSERT_EQ(servizi_.messaggi.size(), 1u);
    EXPECT_EQ(servizi_.messaggi[0].tipo, 16);
    EXPECT_TRUE(servizi_.messaggi[0].testo.contains(QStringLiteral("report.pdf")));
}

TEST_F(AntepTest, WithoutPrintersThePdfOutputTakesThePrintersPlace) {
    // An empty default name is how the double says that there is no printer.
    stampanti_.nomePredefinita.clear();
    ANTEP w(report(1));
    w.show();
    servizi_.fileScelti.push_back(cartella_.filePath(QStringLiteral("stampa.pdf")));
    clic(w, "command1");
    EXPECT_TRUE(QFile::exists(cartella_.filePath(QStringLiteral("stampa.pdf"))));
    ASSERT_EQ(servizi_.messaggi.size(), 1u);
    EXPECT_EQ(servizi_.messaggi[0].tipo, 64);
    EXPECT_FALSE(w.isVisible());

    // A report without preview goes the same way, and so does one printed at once with a printer.
    servizi_.fileScelti.push_back(cartella_.filePath(QStringLiteral("diretta.pdf")));
    // False asks for no preview; the output still takes its file name from the queue.
    ConcludiReport(report(2), false);
    EXPECT_TRUE(QFile::exists(cartella_.filePath(QStringLiteral("diretta.pdf"))));
    stampanti_.nomePredefinita = QStringLiteral("Ufficio");
    ConcludiReport(report(2), false);
    // Only the last call reached a printer; the two outputs before it became files.
    ASSERT_EQ(stampanti_.stampe.size(), 1u);
    EXPECT_EQ(stampanti_.stampe[0].pagine, 2);
    // The first preview still exists but is hidden, so a visible one could only have been opened
    // by the direct calls.
    for (QWidget* finestra : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<ANTEP*>(finestra) && finestra->isVisible());
}

}  // namespace
}  // namespace plimo
