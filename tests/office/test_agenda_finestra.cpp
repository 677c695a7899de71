// The agenda window: a page typed on a day stays with that day, and the search finds it.
#include "../accounts/piano_prova.h"

#include "banco_prova.h"
#include "finestre_chiuse_prova.h"
#include "pdf_prova.h"
#include "stampanti_prova.h"
#include "common/report/documento_report.h"
#include "common/ui/disegno_report.h"
#include "common/ui/registro_finestre.h"
#include "office/agenda.h"
#include "office/rtf.h"
#include "office/ui/AGENDA.h"
#include "shell/ui/tabella_finestre.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QKeyEvent>
#include <QCalendarWidget>
#include <QAbstractItemView>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>

namespace plimo::prova {
namespace {

class FinestraAgenda : public ::testing::Test {
protected:
    void SetUp() override { RegistraFinestre(); }
    void TearDown() override {
        ChiudiFinestreProva();
    }
    CartellaProva cartella;
    ServiziProva servizi;
};

TEST_F(FinestraAgenda, ScriveSpostaETrova) {
    auto* w = dynamic_cast<AGENDA*>(MostraFinestra(QStringLiteral("AGENDA")));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->CSCalendar1()->selectedDate(), QDate::currentDate());
    EXPECT_EQ(w->HPScroll()->value(), NumeroGiorno(QDate::currentDate()));

    const QDate giorno(2024, 3, 15);
    w->CSCalendar1()->setSelectedDate(giorno);
    BancoProva banco(*w, servizi);
    w->RichTextBox1()->setFocus();
    banco.digita(QStringLiteral("RichTextBox1"), QStringLiteral("Chiamare il commercialista"));
    EXPECT_EQ(w->RichTextBox1()->toPlainText(), "Chiamare il commercialista");

    w->HPScroll()->setValue(NumeroGiorno(giorno) + 30);
    EXPECT_EQ(w->CSCalendar1()->selectedDate(), giorno.addDays(30));
    EXPECT_TRUE(w->RichTextBox1()->toPlainText().isEmpty());
    w->CSCalendar1()->setSelectedDate(giorno);
    EXPECT_EQ(w->RichTextBox1()->toPlainText(), "Chiamare il commercialista");

    w->CSCalendar1()->setSelectedDate(QDate(2030, 1, 1));
    w->text1()->setText(QStringLiteral("COMMERCIALISTA"));
    banco.premi(QStringLiteral("XPButton2013"));
    EXPECT_EQ(w->CSCalendar1()->selectedDate(), giorno);
    EXPECT_EQ(w->HPScroll()->value(), NumeroGiorno(giorno));
    EXPECT_EQ(w->RichTextBox1()->textCursor().selectedText(), "commercialista");

    EXPECT_EQ(servizi.beep_, 0);
    banco.premi(QStringLiteral("XPButton2013"));
    ASSERT_FALSE(banco.messaggi().empty());
    EXPECT_EQ(servizi.beep_, 1) << "the end of the search comes with a beep";
    EXPECT_EQ(banco.messaggi().back().testo, "Fine ricerca");
    EXPECT_EQ(banco.messaggi().back().tipo, 64);
    EXPECT_EQ(banco.messaggi().back().titolo, "Agenda");

    // Emptied, the page loses its record.
    w->RichTextBox1()->clear();
    w->close();
    PagineAgenda pagine;
    ASSERT_FALSE(pagine.apri());
    RisultatoRicercaAgenda r;
    ASSERT_FALSE(CercaAgenda(PrimoGiornoAgenda, QStringLiteral("commercialista"), true, r));
    EXPECT_EQ(r.giorno, 0);
    pagine.chiudi();
}

// The calendar heads its days with their initials from Sunday and names the months "Gennaio" to "Dicembre",
// on its month button as the user moves from month to month and in its list of months.
TEST_F(FinestraAgenda, CalendarioConInizialiENomiDeiMesi) {
    auto* w = dynamic_cast<AGENDA*>(MostraFinestra(QStringLiteral("AGENDA")));
    ASSERT_NE(w, nullptr);
    QCalendarWidget* calendario = w->CSCalendar1();
    auto* giorni = calendario->findChild<QAbstractItemView*>(QStringLiteral("qt_calendar_calendarview"));
    ASSERT_NE(giorni, nullptr);
    QStringList iniziali;
    for (int c = 0; c < 7; ++c) iniziali << giorni->model()->index(0, c).data().toString();
    EXPECT_EQ(iniziali, (QStringList{"D", "L", "M", "M", "G", "V", "S"}));

    auto* mese = calendario->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
    auto* avanti = calendario->findChild<QToolButton*>(QStringLiteral("qt_calendar_nextmonth"));
    ASSERT_NE(mese, nullptr);
    ASSERT_NE(avanti, nullptr);
    calendario->setSelectedDate(QDate(2026, 12, 18));
    EXPECT_EQ(mese->text(), "Dicembre");
    ClicDelMouse(avanti, avanti->rect().center());
    EXPECT_EQ(calendario->monthShown(), 1);
    EXPECT_EQ(mese->text(), "Gennaio");
    ClicDelMouse(avanti, avanti->rect().center());
    EXPECT_EQ(mese->text(), "Febbraio");
    ASSERT_NE(mese->menu(), nullptr);
    QStringList elenco;
    for (QAction* voce : mese->menu()->actions()) elenco << voce->text();
    EXPECT_EQ(elenco, (QStringList{"Gennaio", "Febbraio", "Marzo", "Aprile", "Maggio", "Giugno", "Luglio", "Agosto",
                                   "Settembre", "Ottobre", "Novembre", "Dicembre"}));
}

// "Font e colore" is one dialog for font and colour; "Stampa" sends the page through the report document
// under the bold date of the calendar (not today's).
TEST_F(FinestraAgenda, FontEColoreEStampa) {
    StampantiProva stampanti;
    auto* w = dynamic_cast<AGENDA*>(MostraFinestra(QStringLiteral("AGENDA")));
    ASSERT_NE(w, nullptr);
    w->CSCalendar1()->setSelectedDate(QDate(2024, 3, 15));
    BancoProva banco(*w, servizi);
    banco.digita(QStringLiteral("RichTextBox1"), QStringLiteral("Riunione"));
    w->RichTextBox1()->selectAll();
    servizi.caratteriScelti = {CarattereScelto{QStringLiteral("Monospace"), 14, true, false, false, false}};
    servizi.coloriScelti = {0xCC0000u};
    banco.premi(QStringLiteral("XPButton203"));
    EXPECT_EQ(servizi.sceltaCarattereEColore, 1);
    EXPECT_EQ(servizi.sceltaColore + servizi.sceltaCarattere, 0) << "one dialog, not two";
    const QTextCharFormat f = w->RichTextBox1()->textCursor().charFormat();
    EXPECT_EQ(f.foreground().color(), QColor::fromRgb(0xCC0000u));
    EXPECT_TRUE(f.font().bold());
    EXPECT_DOUBLE_EQ(f.fontPointSize(), 14);

    banco.premi(QStringLiteral("XPButton206"));
    ASSERT_EQ(stampanti.stampati.size(), 1u);
    const DocumentoReport& doc = stampanti.stampati[0];
    EXPECT_EQ(doc.righe(0), (QStringList{QString(), QStringLiteral("Data: 15/03/2024"), QString()}));
    const QList<ElementoReport>& e = doc.pagine()[0].elementi;
    ASSERT_EQ(e.size(), 4);
    EXPECT_TRUE(e[1].carattere.grassetto);
    EXPECT_EQ(e[3].tipo, ElementoReport::Tipo::TestoRicco);
    EXPECT_FALSE(e[3].carattere.grassetto);
    EXPECT_TRUE(e[3].testo.contains(QLatin1String("Riunione")));
}

// A picture pasted into the page is printed with it, drawn from the page and not from a file of its name.
TEST_F(FinestraAgenda, StampaDisegnaLeImmaginiDellaPagina) {
    StampantiProva stampanti;
    auto* w = dynamic_cast<AGENDA*>(MostraFinestra(QStringLiteral("AGENDA")));
    ASSERT_NE(w, nullptr);
    QImage rossa(200, 100, QImage::Format_RGB32);
    rossa.fill(Qt::red);
    auto* dati = new QMimeData;
    dati->setImageData(rossa);
    QGuiApplication::clipboard()->setMimeData(dati);
    w->RichTextBox1()->setFocus();
    QKeyEvent incolla(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
    QCoreApplication::sendEvent(w->RichTextBox1(), &incolla);
    BancoProva banco(*w, servizi);
    banco.premi(QStringLiteral("XPButton206"));
    ASSERT_EQ(stampanti.stampati.size(), 1u);
    QImage foglio(qRound(kLarghezzaA4 / 25.4 * 96), qRound(kAltezzaA4 / 25.4 * 96), QImage::Format_RGB32);
    foglio.setDotsPerMeterX(qRound(96 / 0.0254));
    foglio.setDotsPerMeterY(qRound(96 / 0.0254));
    foglio.fill(Qt::white);
    {
        QPainter p(&foglio);
        DisegnaPagina(p, stampanti.stampati[0].pagine()[0]);
    }
    int rossi = 0;
    for (int y = 0; y < foglio.height(); ++y)
        for (int x = 0; x < foglio.width(); ++x) rossi += foglio.pixel(x, y) == qRgb(255, 0, 0);
    EXPECT_GT(rossi, 1000);
}

// `rtf` pasted (as a word processor's copy) into the empty page of `giorno`, and the page printed with "Stampa"
// into the PDF file `pdf`.
QString StampaGiornoInPdf(AGENDA& w, BancoProva& banco, const QDate& giorno, const QByteArray& rtf, const QString& pdf) {
    w.CSCalendar1()->setSelectedDate(giorno);
    EXPECT_TRUE(w.RichTextBox1()->toPlainText().isEmpty());
    auto* dati = new QMimeData;
    dati->setData(QStringLiteral("text/rtf"), rtf);
    QGuiApplication::clipboard()->setMimeData(dati);
    w.RichTextBox1()->setFocus();
    QKeyEvent incolla(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
    QCoreApplication::sendEvent(w.RichTextBox1(), &incolla);
    EXPECT_FALSE(w.RichTextBox1()->toPlainText().isEmpty()) << "pasted";
    StampantiProva stampanti;
    banco.premi(QStringLiteral("XPButton206"));
    EXPECT_EQ(stampanti.stampati.size(), 1u);
    QString errore;
    EXPECT_TRUE(!stampanti.stampati.empty() && ScriviPdf(stampanti.stampati[0], pdf, errore)) << errore.toStdString();
    return pdf;
}

// A table of three columns as "Tabella" makes them with a picture of 2000 x 400 in the middle one, printed from an
// Agenda day: the text
// columns keep their words whole beside the picture, which is narrowed to its cell within the paper, as the word
// processor prints the same table. An empty line right before a table is printed as the page shows it.
TEST_F(FinestraAgenda, StampaTabellaConImmagineERigaVuota) {
    if (!LettorePdfPresente()) GTEST_SKIP() << "pdftotext or pdftoppm missing";
    auto* w = dynamic_cast<AGENDA*>(MostraFinestra(QStringLiteral("AGENDA")));
    ASSERT_NE(w, nullptr);
    BancoProva banco(*w, servizi);
    const QByteArray tabella =
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Liberation Sans;}}\n"
        "\\trowd\\trautofit1\\clftsWidth1\\cellx3000\\clftsWidth1\\cellx6000\\clftsWidth1\\cellx9000\\pard\\intbl\\plain\\fs24 Colonna uno testo\\cell"
        "\\pard\\intbl\\plain{\\pict\\pngblip\\picwgoal30000\\pichgoal6000 " +
        PngRosso(QSize(2000, 400)).toHex() +
        "}\\cell\\pard\\intbl\\plain\\fs24 Colonna TRE ULTIMA\\cell\\row\n\\pard\\plain\\par}";
    const QString pdf = StampaGiornoInPdf(*w, banco, QDate(2024, 6, 3), tabella, cartella.percorso() + "tabella.pdf");
    const auto parole = ParoleDelPdf(pdf);
    for (const char* parola : {"uno", "testo", "TRE", "ULTIMA"})
        EXPECT_EQ(parole.count(QString::fromLatin1(parola)), 1u) << parola << " printed whole";
    ASSERT_EQ(parole.count(QStringLiteral("Colonna")), 2u);
    const auto rosso = ScatolaRossa(pdf);
    ASSERT_TRUE(rosso.has_value()) << "the picture is printed";
    EXPECT_LT(rosso->right(), PuntiDaMm(kLarghezzaA4)) << "within the paper";
    EXPECT_NEAR(rosso->width() / rosso->height(), 5, 0.2) << "in proportion";
    for (const auto& [parola, box] : parole)
        EXPECT_FALSE(box.intersects(*rosso)) << parola.toStdString() << " printed on the picture";
    const QRectF testo = parole.find(QStringLiteral("testo"))->second, ultima = parole.find(QStringLiteral("TRE"))->second;
    EXPECT_LT(testo.right(), rosso->left());
    EXPECT_GT(ultima.left(), rosso->right());

    // The same short letter with and without an empty line before its table: a line apart on paper.
    double distanze[2] = {};
    double altezza = 0;
    for (const bool vuota : {false, true}) {
        QByteArray lettera = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Liberation Sans;}}\n"
                             "\\pard\\plain\\fs24 Gentile cliente,\\par\n";
        if (vuota) lettera += "\\pard\\plain\\fs24\\par ";
        lettera += "\\trowd\\cellx3000\\pard\\intbl\\plain\\fs24 Uno\\cell\\row\n\\pard\\plain\\par}";
        const auto stampate = ParoleDelPdf(StampaGiornoInPdf(*w, banco, QDate(2024, 6, vuota ? 5 : 4), lettera,
                                                             cartella.percorso() + (vuota ? "con.pdf" : "senza.pdf")));
        const auto gentile = stampate.find(QStringLiteral("Gentile")), uno = stampate.find(QStringLiteral("Uno"));
        ASSERT_TRUE(gentile != stampate.end() && uno != stampate.end());
        distanze[vuota] = uno->second.top() - gentile->second.top();
        altezza = gentile->second.height();
    }
    // A line more, of the page's own size.
    EXPECT_GT(distanze[true] - distanze[false], altezza * 0.5) << distanze[false] << " " << distanze[true];
}

// A change of format alone writes the page at once: the text stays the same, the stored page turns bold. The
// alignment buttons show something every font can draw.
TEST_F(FinestraAgenda, IlGrassettoSoloScriveLaPagina) {
    auto* w = dynamic_cast<AGENDA*>(MostraFinestra(QStringLiteral("AGENDA")));
    ASSERT_NE(w, nullptr);
    const QDate giorno(2024, 5, 2);
    w->CSCalendar1()->setSelectedDate(giorno);
    BancoProva banco(*w, servizi);
    banco.digita(QStringLiteral("RichTextBox1"), QStringLiteral("Scadenza"));
    const auto grassettoRegistrato = [&] {
        PagineAgenda pagine;
        EXPECT_FALSE(pagine.apri());
        QString rtf;
        EXPECT_FALSE(pagine.mostra(NumeroGiorno(giorno), rtf));
        pagine.chiudi();
        DocumentoTesto d;
        EXPECT_TRUE(LeggiRtf(rtf.toUtf8(), d));
        const QList<Pezzo>& pezzi = d.blocchi.value(0).paragrafo.pezzi;
        EXPECT_EQ(pezzi.value(0).testo, "Scadenza");
        return !pezzi.isEmpty() && pezzi[0].formato.grassetto;
    };
    EXPECT_FALSE(grassettoRegistrato());
    w->RichTextBox1()->selectAll();
    servizi.caratteriScelti = {CarattereScelto{QStringLiteral("Arial"), 10, true, false, false, false}};
    banco.premi(QStringLiteral("XPButton203"));
    EXPECT_EQ(w->RichTextBox1()->toPlainText(), "Scadenza");
    EXPECT_TRUE(grassettoRegistrato());

    for (const char* nome : {"XPButton201", "XPButton202", "XPButton204"}) {
        auto* b = banco.campo<QToolButton>(QLatin1String(nome));
        ASSERT_NE(b, nullptr);
        if (!b->icon().isNull()) continue;
        ASSERT_FALSE(b->text().isEmpty()) << nome;
        for (const QChar c : b->text()) EXPECT_TRUE(QFontMetrics(b->font()).inFont(c)) << nome;
    }
}

}  // namespace
}  // namespace plimo::prova
