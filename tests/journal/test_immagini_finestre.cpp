// The document image windows driven through their controls: the capture window SCANN with a scanner of the
// test's own (never the system's devices), the offer of the capture after a save (ChiediImmagine), and the viewer SCANN1 with its print.
#include "banco_prova.h"
#include "immagini_prova.h"
#include "stampanti_prova.h"

#include "common/ui/registro_finestre.h"
#include "images/ui/SCANN.h"
#include "images/ui/SCANN1.h"
#include "images/ui/chiedi_immagine.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <gtest/gtest.h>

using namespace plimo;
using namespace plimo::prova;

namespace {

// A scanner with the devices and the outcome a test chooses: one device that delivers a page, unless told.
class ScannerProva : public Scanner {
public:
    // The object registers itself as the scanner in use and its destructor withdraws it, so the
    // registration never outlives the object. Elements and outcome can be changed afterwards,
    // because the registered pointer refers to this same object.
    ScannerProva() { impostaScanner(this); }
    ~ScannerProva() override { impostaScanner(nullptr); }
    QList<DispositivoScanner> dispositivi() override { return elenco; }
    // The device name is ignored. On failure only the error text is set and the page stays as the
    // caller passed it.
    bool acquisisci(const QString&, PaginaScansionata& pagina, QString& errore) override {
        if (!riesce) {
            errore = QStringLiteral("guasto");
            return false;
        }
        // Two pixels wide, one row, two bytes per row, one channel of 8 bits: a black pixel and a
        // white one. The length 2 is given explicitly because the first byte is zero and would
        // otherwise end the string. The two pixels differ, so turning the page changes the
        // picture.
        pagina = PaginaScansionata{2, 1, 2, 1, 8, QByteArray("\x00\xFF", 2)};
        return true;
    }
    QList<DispositivoScanner> elenco{{QStringLiteral("finto:0"), QStringLiteral("Finto")}};
    bool riesce = true;
};

// A file that cannot be opened reads as empty, so a comparison of contents does not tell a missing
// file from an empty one.
QByteArray Contenuto(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Google Test builds a new fixture for each test, so the scanner's device list and outcome return
// to their defaults, whatever an earlier test set.
class ImmaginiFinestre : public ::testing::Test {
protected:
    // Widgets need a QApplication, so it is secured here, before a test body creates its first
    // window.
    void SetUp() override {
        AssicuraApplicazioneFinestre();
    }
    // Builds the full path of a page file from side, register and number, and page: "A-100027-1"
    // gives 2012AB-A-100027-1.jpg, where 100027 is register 1 followed by the number 27 padded to
    // five digits.
    QString pagina(const QString& resto) const { return s_.file(QStringLiteral("2012AB-") + resto + ".jpg"); }
    // Chooses the total of pages by position: the entries start at 1, so a total of 2 is index 1.
    // n must lie between 1 and 99.
    static void totali(BancoProva& banco, int n) { banco.campo<QComboBox>("Combo2")->setCurrentIndex(n - 1); }

    ScannerProva scanner_;
    SessioneImmagini s_;
    ServiziProva servizi_;
};

TEST_F(ImmaginiFinestre, CaptureOfATypedDocumentPageByPage) {
    SCANN finestra;
    BancoProva banco(finestra, servizi_);
    // The entry carries the device name as its data, not the label "Finto" shown to the user.
    EXPECT_EQ(banco.campo<QComboBox>("Combo1")->currentData().toString(), "finto:0");
    EXPECT_EQ(banco.testo("text1"), s_.cartella());
    EXPECT_EQ(banco.testo("text2"), "1");
    EXPECT_EQ(banco.campo<QComboBox>("Combo2")->count(), 99);

    banco.scrivi("text3", "27");
    totali(banco, 2);
    // Each turn acquires and saves one page. Saving empties the view, so the check after Command13
    // in the second turn proves a new acquisition and not a leftover of page 1.
    for (int n = 1; n <= 2; ++n) {
        SCOPED_TRACE(n);
        banco.premi("Command13");
        ASSERT_FALSE(finestra.vista()->vuota());
        EXPECT_EQ(banco.fuoco(), banco.campo("Command12"));
        banco.premi("Command12");
        EXPECT_TRUE(servizi_.messaggi.empty());
        // With a total of 2 the pages are numbered from 1. The ending 0 belongs to a document of a
        // single page, which is why no such file may appear here.
        EXPECT_TRUE(QFile::exists(pagina(QStringLiteral("A-100027-%1").arg(n))));
        EXPECT_TRUE(finestra.vista()->vuota());
    }
    // After page 1 the window waited for page 2; after the last page it is ready for the next document.
    EXPECT_FALSE(QFile::exists(pagina("A-100027-0")));
    EXPECT_EQ(banco.testo("text3"), "");
    EXPECT_EQ(banco.testo("text50"), "1");
    EXPECT_EQ(banco.campo<QComboBox>("Combo2")->currentText(), "1");
    EXPECT_EQ(banco.fuoco(), banco.campo("text3"));
    // The document was typed by hand, so the window stays open after the last page; one handed
    // over through the session closes it instead.
    EXPECT_TRUE(finestra.isVisible());

    // The same document again: page 1 exists, the answer No writes nothing and keeps the page to save.
    const QByteArray prima = Contenuto(pagina("A-100027-1"));
    banco.scrivi("text3", "27");
    totali(banco, 2);
    // The answer is queued before the save is pressed, because the question is asked and answered
    // while that press is being handled; 7 is No.
    banco.premi("Command13").rispondi({7}).premi("Command12");
    // No message had come up before this point, so the count needs no clearing and shows that the
    // question was asked once.
    ASSERT_EQ(servizi_.messaggi.size(), 1u);
    EXPECT_EQ(servizi_.messaggi[0].testo, "Il file già esiste. Registrare lo stesso?");
    EXPECT_EQ(servizi_.messaggi[0].tipo, 292);
    EXPECT_EQ(Contenuto(pagina("A-100027-1")), prima);
    EXPECT_FALSE(finestra.vista()->vuota());
    EXPECT_EQ(banco.testo("text50"), "1");
    // Yes replaces it (with the page turned), and the window goes on to page 2.
    banco.premi("Command9").rispondi({6}).premi("Command12");
    // The scanner delivers the same two pixels each time. Without the turn by Command9 the
    // replaced file could hold the same bytes, and this comparison would not show that it was
    // written again.
    EXPECT_NE(Contenuto(pagina("A-100027-1")), prima);
    EXPECT_EQ(banco.testo("text50"), "2");
    EXPECT_EQ(banco.testo("Label4"), "Pagina 2");
    EXPECT_EQ(banco.fuoco(), banco.campo("Command13"));
}

TEST_F(ImmaginiFinestre, CaptureRefusesInOrderAndWritesNothing) {
    SCANN finestra;
    BancoProva banco(finestra, servizi_);
    banco.scrivi("text2", "0").esci("text2");
    EXPECT_EQ(banco.testo("text2"), "1");  // a register of 0 becomes 1 on leaving the field

    // One refusal: what to change in the window before saving, and the message expected. The
    // changes add up, since the cases share one window.
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        const char* messaggio;
    };
    // Sets the text without leaving the field. Leaving would turn a register of 0 into 1, and the
    // refusal for a missing register could not be reached.
    auto campo = [&](const char* nome, const QString& testo) { banco.campo<QLineEdit>(nome)->setText(testo); };
    // The order matters: each case mends what the one before broke and then breaks the next thing
    // checked. The page acquired in the second case serves the later ones. The invoice case finds
    // text3 still empty, while the protocol case shows that 0 is refused too; Option2 and Option1
    // decide which of the two wordings appears.
    const Caso casi[] = {
        {"no image", [] {}, "Non esiste l'immagine da registrare"},
        {"no folder", [&] { banco.premi("Command13"); campo("text1", ""); }, "Non è stato indicato il percorso"},
        {"no register", [&] { campo("text1", s_.cartella()); campo("text2", "0"); }, "Non è stato inserito il numero del registro"},
        {"no invoice number", [&] { campo("text2", "1"); banco.premi("Option2"); }, "Non è stato inserito il numero della fattura"},
        {"no protocol", [&] { campo("text3", "0"); banco.premi("Option1"); }, "Non è stato inserito il numero del protocollo"},
        {"missing folder", [&] { campo("text3", "5"); campo("text1", s_.file("manca")); }, "Il percorso non esiste"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        c.prepara();
        // Cleared after the preparation, so that only messages of the save are counted. The beeps
        // are a running total and are compared by difference.
        servizi_.messaggi.clear();
        const int beep = servizi_.beep_;
        banco.premi("Command12");
        ASSERT_EQ(servizi_.messaggi.size(), 1u);
        EXPECT_EQ(servizi_.messaggi[0].testo, QString::fromUtf8(c.messaggio));
        EXPECT_EQ(servizi_.messaggi[0].tipo, 48);
        EXPECT_EQ(servizi_.messaggi[0].titolo, "");
        EXPECT_EQ(servizi_.beep_, beep + 1);
    }
    EXPECT_TRUE(QDir(s_.cartella()).isEmpty());
    // The refusals leave the acquired page in the view, so the user can correct the field and save
    // without scanning again.
    EXPECT_FALSE(finestra.vista()->vuota());

    // "Sfoglia": the folder chosen; a cancelled choice keeps the folder.
    servizi_.cartelleScelte = {s_.cartella()};
    // One folder is queued for two presses. The first replaces the missing folder left by the last
    // case; the second finds nothing queued, which stands for a cancelled choice.
    banco.premi("command11");
    EXPECT_EQ(banco.testo("text1"), s_.cartella());
    banco.premi("command11");
    EXPECT_EQ(banco.testo("text1"), s_.cartella());
}

TEST_F(ImmaginiFinestre, CaptureWithoutDevicesOrWithAFailingOne) {
    // The list is emptied before the window is created, so the window never sees a device.
    scanner_.elenco.clear();
    {
        SCANN finestra;
        BancoProva banco(finestra, servizi_);
        banco.premi("Command13");
        EXPECT_EQ(banco.ultimoMessaggio(), "Non è stato trovato un device Twain");
        EXPECT_TRUE(finestra.vista()->vuota());
    }
    scanner_.elenco = {{QStringLiteral("finto:0"), QStringLiteral("Finto")}};
    scanner_.riesce = false;
    SCANN finestra;
    BancoProva banco(finestra, servizi_);
    banco.premi("Command13");
    // The scanner's own error text, "guasto", does not reach the user: the window shows its
    // general sentence.
    EXPECT_EQ(banco.ultimoMessaggio(), "Si è verificato un errore nell'acquisizione dell'immagine");
    EXPECT_TRUE(finestra.vista()->vuota());
}

TEST_F(ImmaginiFinestre, HandedOverDocumentClosesTheWindowAfterItsLastPage) {
    // The session fields are filled before the window is created, as a caller handing over a
    // document does. Type 2 selects Option2 and the letter V in the file name; register 3 with
    // number 431 gives V-300431.
    Sessione& s = sessione();
    s.tipoDocumentoImmagine = 2;
    s.registroImmagine = 3;
    s.numeroDocumentoImmagine = 431;
    s.precompilaImmagine = 1;
    SCANN finestra;
    BancoProva banco(finestra, servizi_);
    EXPECT_TRUE(banco.campo<QRadioButton>("Option2")->isChecked());
    EXPECT_EQ(banco.testo("text2"), "3");
    EXPECT_EQ(banco.testo("text3"), "431");
    totali(banco, 2);
    banco.premi("Command13").premi("Command12");
    EXPECT_EQ(banco.testo("Label4"), "Pagina 2");
    EXPECT_TRUE(finestra.isVisible());
    // The flag survives the pages in between and is cleared with the last one, when the window
    // closes as accepted.
    EXPECT_EQ(s.precompilaImmagine, 1);
    banco.premi("Command13").premi("Command12");
    EXPECT_FALSE(finestra.isVisible());
    EXPECT_EQ(finestra.result(), QDialog::Accepted);
    EXPECT_EQ(s.precompilaImmagine, 0);
    EXPECT_TRUE(QFile::exists(pagina("V-300431-1")));
    EXPECT_TRUE(QFile::exists(pagina("V-300431-2")));

    // "&Annulla" in the middle of a handed-over document: the next opening starts empty.
    s.precompilaImmagine = 1;
    // The flag had to be set again because the first window cleared it on closing; type, register
    // and number are still in the session.
    SCANN seconda;
    BancoProva(seconda, servizi_).premi("Command1");
    EXPECT_EQ(s.precompilaImmagine, 0);
    EXPECT_FALSE(seconda.isVisible());
}

TEST_F(ImmaginiFinestre, CaptureOfferedAfterASaveAsTheParametersSay) {
    RegistroFinestre& registro = RegistroFinestre::istanza();
    // ChiediImmagine then returns with the window it opened still registered, so the loop can
    // check the outcome and delete it. The registry is a shared instance, hence the reset at the
    // end.
    registro.impostaModaleSenzaAttesa(true);
    std::vector<qint16> aperture;  // precompilaImmagine when the capture window loaded
    // A plain dialog takes the place of the capture window. The factory notes the flag at the
    // moment of opening, which tells both whether a window was opened and whether the document was
    // still handed over.
    registro.registra(QStringLiteral("SCANN"), [&aperture] {
        aperture.push_back(sessione().precompilaImmagine);
        return new QDialog;
    });
    struct Caso {
        qint16 impostazione;
        int lato;
        std::optional<int> risposta;  // the answer to the question, when one is asked
        bool apre;
    };
    // As the rows show, 1 opens the capture for side 1, 2 for side 2 and 3 for both; 10 more means
    // asking first. So 11 asks on side 1 and does nothing on side 2. An answer of 0 counts like
    // No, and 5 behaves like 0.
    const Caso casi[] = {
        {0, 1, {}, false},  {1, 1, {}, true},   {1, 2, {}, false},  {2, 2, {}, true},  {3, 1, {}, true},
        {3, 2, {}, true},   {11, 1, 6, true},   {11, 1, 7, false},  {11, 1, 0, false}, {11, 2, {}, false},
        {12, 2, 6, true},   {13, 2, 7, false},  {13, 1, 6, true},   {5, 1, {}, false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(::testing::Message() << c.impostazione << " side " << c.lato);
        sessione().param.r.registrazioneImmagini = c.impostazione;
        sessione().tipoDocumentoImmagine = qint16(c.lato);
        sessione().precompilaImmagine = 1;
        servizi_.messaggi.clear();
        aperture.clear();
        // An answer is queued only where a question is expected; an unexpected question is caught
        // by the check that no message came up.
        if (c.risposta) servizi_.risposte = {*c.risposta};
        ChiediImmagine();
        if (c.risposta) {
            ASSERT_EQ(servizi_.messaggi.size(), 1u);
            EXPECT_EQ(servizi_.messaggi[0].testo, "Registrare l'immagine del documento?");
            EXPECT_EQ(servizi_.messaggi[0].tipo, 36);
            EXPECT_EQ(servizi_.messaggi[0].titolo, "");
        } else {
            EXPECT_TRUE(servizi_.messaggi.empty());
        }
        EXPECT_EQ(aperture, c.apre ? std::vector<qint16>{1} : std::vector<qint16>{});
        // When nothing opens the flag must be cleared, or the next capture opened by hand would
        // start filled with this document.
        EXPECT_EQ(sessione().precompilaImmagine, c.apre ? 1 : 0);
        // Deleted so that the next case has to go through the factory again and be recorded.
        if (QWidget* w = registro.finestra(QStringLiteral("SCANN"))) delete w;
    }
    // The factory holds a reference to the local vector, so it must leave the shared registry
    // before this test returns.
    registro.rimuovi(QStringLiteral("SCANN"));
    registro.impostaModaleSenzaAttesa(false);
}

TEST_F(ImmaginiFinestre, ViewerPagesThroughTheDocumentFoundOnOk) {
    // Each page has its own colour, so the pixel read later tells which file is shown.
    s_.pagine({"2012AB-A-100027-1.jpg"}, Qt::red);
    s_.pagine({"2012AB-A-100027-2.jpg"}, Qt::green);
    s_.pagine({"2012AB-A-100027-3.jpg"}, Qt::blue);
    s_.pagine({"2012AB-A-100028-0.jpg"}, Qt::white);
    auto colore = [](const SCANN1& w) { return QColor(w.vista()->immagine().pixel(4, 4)); };
    // JPEG is lossy, so colours are compared with a tolerance of less than 40 per channel, far
    // below the distance between the colours used here.
    auto vicino = [](QColor a, QColor b) {
        return std::abs(a.red() - b.red()) < 40 && std::abs(a.green() - b.green()) < 40 && std::abs(a.blue() - b.blue()) < 40;
    };

    // Opened from a ledger row: the document handed over, its first page shown at once.
    RegistroFinestre& registro = RegistroFinestre::istanza();
    registro.registra(QStringLiteral("SCANN1"), [] { return new SCANN1; });
    // The kind "mg" has no document image to show and is refused, although the number matches
    // stored pages.
    EXPECT_FALSE(MostraImmagineDocumento(QStringLiteral("mg"), QStringLiteral("00027"), QString(), QStringLiteral("1")));
    ASSERT_TRUE(MostraImmagineDocumento(QStringLiteral("fa"), QStringLiteral("00027"), QString(), QStringLiteral("1")));
    auto* finestra = qobject_cast<SCANN1*>(registro.finestra(QStringLiteral("SCANN1")));
    ASSERT_NE(finestra, nullptr);
    BancoProva banco(*finestra, servizi_);
    EXPECT_EQ(sessione().precompilaImmagine, 0);
    EXPECT_EQ(banco.testo("text3"), "27");
    EXPECT_EQ(banco.testo("Label1"), "1/3");
    EXPECT_TRUE(vicino(colore(*finestra), Qt::red));
    banco.campo<QSpinBox>("Spin2")->setValue(2);
    EXPECT_EQ(banco.testo("Label1"), "2/3");
    EXPECT_TRUE(vicino(colore(*finestra), Qt::green));

    // Another number typed without "OK": the spinner stays on the document found.
    banco.scrivi("text3", "28");
    // Document 28 has a single page, so reaching page 3 in blue proves that the spinner still
    // works on document 27.
    banco.campo<QSpinBox>("Spin2")->setValue(3);
    EXPECT_EQ(banco.testo("Label1"), "3/3");
    EXPECT_TRUE(vicino(colore(*finestra), Qt::blue));
    EXPECT_TRUE(servizi_.messaggi.empty());

    // "OK" finds the one-page document.
    banco.premi("Command2");
    EXPECT_EQ(banco.testo("Label1"), "1/1");
    EXPECT_EQ(finestra->pagine(), 1);
    EXPECT_TRUE(vicino(colore(*finestra), Qt::white));

    // A ledger row of a sales invoice while the viewer is open: the viewer shows it.
    s_.pagine({"2012AB-V-200431-0.jpg"}, Qt::black);
    ASSERT_TRUE(MostraImmagineDocumento(QStringLiteral("fv"), QString(), QStringLiteral("000431"), QStringLiteral("2")));
    // The same window is reused, not a second one. The sales number comes in the third argument,
    // and register 2 with 431 leads to V-200431.
    EXPECT_EQ(registro.finestra(QStringLiteral("SCANN1")), finestra);
    EXPECT_TRUE(banco.campo<QRadioButton>("Option2")->isChecked());
    EXPECT_TRUE(vicino(colore(*finestra), Qt::black));
    delete finestra;
    registro.rimuovi(QStringLiteral("SCANN1"));
}

TEST_F(ImmaginiFinestre, ViewerMessagesAndPrintOfThePageAsStored) {
    // Collects the printed documents, so the test can inspect them in place of paper.
    StampantiProva stampanti;
    SCANN1 finestra;
    BancoProva banco(finestra, servizi_);
    EXPECT_EQ(banco.testo("text1"), s_.cartella());
    banco.premi("Command4");
    EXPECT_TRUE(stampanti.stampati.empty());  // nothing shown, nothing printed

    banco.scrivi("text3", "27").premi("Command2");
    EXPECT_EQ(banco.ultimoMessaggio(), "Il file non risulta registrato. Verificare il percorso.");
    {
        // The file has the right name but holds text, so it is found and then fails to decode,
        // with a different message from a missing file. The inner block closes it, so its content
        // is written out before the viewer reads it.
        QFile guasto(pagina("A-100027-0"));
        ASSERT_TRUE(guasto.open(QIODevice::WriteOnly));
        guasto.write("non è un'immagine");
    }
    banco.premi("Command2");
    EXPECT_EQ(banco.ultimoMessaggio(), "Impossibile leggere il file");
    EXPECT_TRUE(finestra.vista()->vuota());

    s_.pagine({"2012AB-A-100027-1.jpg", "2012AB-A-100027-2.jpg"});
    // The damaged single page goes away, leaving the two numbered pages as the document to find.
    QFile::remove(pagina("A-100027-0"));
    banco.premi("Command2");
    EXPECT_EQ(banco.testo("Label1"), "1/2");
    const QSize diritta = finestra.vista()->immagine().size();
    banco.premi("Command9");
    EXPECT_EQ(finestra.vista()->immagine().size(), diritta.transposed());
    banco.premi("Command4");
    ASSERT_EQ(stampanti.stampati.size(), 1u);
    const DocumentoReport& doc = stampanti.stampati[0];
    ASSERT_EQ(doc.numeroPagine(), 1);
    ASSERT_EQ(doc.pagine()[0].elementi.size(), 1);
    const ElementoReport& e = doc.pagine()[0].elementi[0];
    EXPECT_EQ(e.tipo, ElementoReport::Tipo::Immagine);
    // The print refers to the stored file and not to the picture in the view, so the turn made
    // with Command9 does not reach it.
    EXPECT_EQ(e.testo, pagina("A-100027-1"));
    EXPECT_GT(e.larghezza, e.altezza);  // the page as stored (12 x 8), not turned

    // "Ap&ri" shows any picture; a file that cannot be read is left without a word.
    s_.pagine({"altra.jpg"}, Qt::blue);
    // Two choices for two presses: a readable picture, then the page removed above, which cannot
    // be opened. The second leaves the view filled and raises no message.
    servizi_.fileScelti = {s_.file("altra.jpg"), pagina("A-100027-0")};
    servizi_.messaggi.clear();
    banco.premi("Command3");
    EXPECT_EQ(finestra.vista()->immagine().size(), QSize(12, 8));
    banco.premi("Command3");
    EXPECT_TRUE(servizi_.messaggi.empty());
    EXPECT_FALSE(finestra.vista()->vuota());
}

}  // namespace
