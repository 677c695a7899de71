// Every print of rich text keeps within the sheet what the screen shows, read back from the PDF file the print
// writes with no printer installed: a picture wider than the writing width on an Agenda day, a notecard and a
// notebook page drawn narrowed to the column of the text, in proportion; each line of a word processor's document
// of several pages printed once, at the page break as anywhere else.
#include "pagine_prova.h"
#include "pdf_prova.h"
#include "scrittura_prova.h"

#include "banco_prova.h"
#include "common/ui/menu_contesto.h"
#include "office/ui/NOTES.h"
#include "office/ui/dialoghi_modifica.h"
#include "office/ui/stampa_testo.h"
#include "stampanti_prova.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <functional>

namespace plimo::prova {
namespace {

// A picture pasted with Ctrl+V into `box`, as a person pastes one copied from another program.
void IncollaImmagine(QTextEdit* box, QSize misura) {
    auto* dati = new QMimeData;
    dati->setData(QStringLiteral("image/png"), PngRosso(misura));
    QGuiApplication::clipboard()->setMimeData(dati);
    box->setFocus();
    QKeyEvent incolla(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
    QCoreApplication::sendEvent(box, &incolla);
}

// The item `voce` of the popup the right button opens over `box`.
void VoceDelPopup(QTextEdit* box, const QString& voce) {
    const QPoint punto = box->cursorRect().center();
    QContextMenuEvent destro(QContextMenuEvent::Mouse, punto, box->viewport()->mapToGlobal(punto));
    QCoreApplication::sendEvent(box->viewport(), &destro);
    QMenu* menu = nullptr;
    for (QWidget* w : QApplication::allWidgets())
        if (auto* m = qobject_cast<QMenu*>(w); m && m->isVisible()) menu = m;
    ASSERT_NE(menu, nullptr) << "no popup";
    QAction* azione = nullptr;
    for (QAction* a : menu->actions())
        if (a->text() == voce) azione = a;
    ASSERT_NE(azione, nullptr) << voce.toStdString();
    menu->hide();
    azione->trigger();
    QCoreApplication::processEvents();
}

class StampeNelFoglio : public ConPagine {
protected:
    // The print `stampa` makes, sent once to a printer to learn where its document puts the rich text (its column on
    // the first page, millimetres) and once, with no printer installed, into the PDF file `nome`.
    ElementoReport stampaInPdf(const std::function<void()>& stampa, const QString& nome) {
        ElementoReport colonna;
        {
            StampantiProva stampanti;
            stampa();
            EXPECT_EQ(stampanti.stampati.size(), 1u);
            if (stampanti.stampati.empty()) return colonna;
            for (const ElementoReport& e : stampanti.stampati[0].pagine().value(0).elementi)
                if (e.tipo == ElementoReport::Tipo::TestoRicco) colonna = e;
        }
        StampantiProva nessuna{QString()};
        servizi.fileScelti = {cartella.percorso() + nome};
        stampa();
        EXPECT_TRUE(servizi.fileScelti.empty()) << "no PDF file asked";
        return colonna;
    }
};

// A picture wider than the sheet pasted on an Agenda day ("Stampa"), a notecard and a notebook page (the popup's
// "Stampa"): drawn from the left edge of the text's column, as wide as it and in proportion, where the print's
// own document puts the text.
TEST_F(StampeNelFoglio, ImmagineLargaStrettaAllaColonnaDelTesto) {
    if (!LettorePdfPresente()) GTEST_SKIP() << "pdftotext or pdftoppm missing";
    InstallaMenuContesto();
    const struct {
        const char* finestra;
        QSize immagine;
    } casi[] = {{"AGENDA", QSize(2000, 400)}, {"NOTES2", QSize(1200, 300)}, {"NOTES", QSize(1200, 300)}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.finestra);
        QWidget* w = MostraFinestra(QString::fromLatin1(c.finestra));
        ASSERT_NE(w, nullptr);
        auto* box = w->findChild<QTextEdit*>(QStringLiteral("RichTextBox1"));
        ASSERT_NE(box, nullptr);
        if (auto* libro = dynamic_cast<NOTES*>(w)) libro->vaiA(1, 4);  // a left page that stores what it holds
        IncollaImmagine(box, c.immagine);
        ASSERT_TRUE(box->toHtml().contains(QLatin1String("<img"))) << "the picture pasted";
        const bool agenda = std::string(c.finestra) == "AGENDA";
        const QString pdf = QString::fromLatin1(c.finestra) + QStringLiteral(".pdf");
        const ElementoReport colonna = stampaInPdf([&] {
            if (agenda) BancoProva(*w, servizi).premi(QStringLiteral("XPButton206"));
            else VoceDelPopup(box, QStringLiteral("Stampa"));
        }, pdf);
        ASSERT_GT(colonna.larghezza, 0);
        const std::optional<QRectF> rosso = ScatolaRossa(cartella.percorso() + pdf);
        ASSERT_TRUE(rosso.has_value()) << "the picture is printed";
        EXPECT_NEAR(rosso->left(), PuntiDaMm(colonna.x), 1.5) << "from the column's left edge";
        EXPECT_NEAR(rosso->width(), PuntiDaMm(colonna.larghezza), 2) << "as wide as the column";
        EXPECT_NEAR(rosso->width() / rosso->height(), double(c.immagine.width()) / c.immagine.height(), 0.1);
        w->close();
        ChiudiFinestreProva();
    }
}

// A table of sixty columns of a "W" of 16 points each pasted into a notecard, wider than the sheet even with every
// column as narrow as its letter: the print draws the card smaller, every letter within the column of the text.
TEST_F(StampeNelFoglio, TabellaPiuLargaDelFoglioStampataPiuPiccola) {
    if (!LettorePdfPresente()) GTEST_SKIP() << "pdftotext or pdftoppm missing";
    InstallaMenuContesto();
    QWidget* w = MostraFinestra(QStringLiteral("NOTES2"));
    ASSERT_NE(w, nullptr);
    auto* box = w->findChild<QTextEdit*>(QStringLiteral("RichTextBox1"));
    ASSERT_NE(box, nullptr);
    const QString lettere(60, QLatin1Char('W'));
    QString riga;
    for (const QChar c : lettere) riga += QStringLiteral("<td style=\"font-size:16pt\">") + c + QStringLiteral("</td>");
    auto* dati = new QMimeData;
    dati->setHtml(QStringLiteral("<table border=\"1\"><tr>") + riga + QStringLiteral("</tr></table>"));
    QGuiApplication::clipboard()->setMimeData(dati);
    box->setFocus();
    QKeyEvent incolla(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
    QCoreApplication::sendEvent(box, &incolla);
    ASSERT_EQ(box->toPlainText().count(QLatin1Char('W')), 60);
    const ElementoReport colonna = stampaInPdf([&] { VoceDelPopup(box, QStringLiteral("Stampa")); }, QStringLiteral("tabella.pdf"));
    ASSERT_GT(colonna.larghezza, 0);
    const auto stampate = ParoleDelPdf(cartella.percorso() + QStringLiteral("tabella.pdf"));
    QString tutte;
    for (const auto& [parola, r] : stampate) {
        tutte += parola;
        EXPECT_GE(r.left(), PuntiDaMm(colonna.x) - 1) << parola.toStdString();
        EXPECT_LE(r.right(), PuntiDaMm(colonna.x + colonna.larghezza) + 1) << parola.toStdString();
    }
    EXPECT_EQ(tutte, lettere) << "each letter printed once";
}

using StampaScrittura = ConScrittura;

// A numbered list of three items of several lines, then 150 numbered lines and a paragraph of 600 words between
// them, printed on A4 to PDF in two copies: each number, line and word once a copy in the file's text, in order,
// none doubled at a page break below the margin, within a paragraph as between two.
TEST_F(StampaScrittura, OgniRigaUnaVoltaAncheAlCambioDiPagina) {
    if (!LettorePdfPresente()) GTEST_SKIP() << "pdftotext or pdftoppm missing";
    ZQWRITE* w = apri();
    ASSERT_NE(w, nullptr);
    BancoProva banco(*w, servizi);
    QStringList elenco, righe, parole;
    QString html = QStringLiteral("<ol>");
    for (int v = 1; v <= 3; ++v) {
        QStringList voce;
        for (int i = 1; i <= 30; ++i) voce << QStringLiteral("v%1x%2").arg(v).arg(i, 2, 10, QLatin1Char('0'));
        html += QStringLiteral("<li>") + voce.join(QLatin1Char(' ')) + QStringLiteral("</li>");
        elenco << QStringLiteral("%1.").arg(v) << voce;
    }
    html += QStringLiteral("</ol>");
    for (int i = 1; i <= 150; ++i) righe << QStringLiteral("riga%1").arg(i, 3, 10, QLatin1Char('0'));
    for (int i = 1; i <= 600; ++i) parole << QStringLiteral("p%1").arg(i, 3, 10, QLatin1Char('0'));
    for (const QString& r : righe.mid(0, 40)) html += QStringLiteral("<p>") + r + QStringLiteral("</p>");
    html += QStringLiteral("<p>") + parole.join(QLatin1Char(' ')) + QStringLiteral("</p>");
    for (const QString& r : righe.mid(40)) html += QStringLiteral("<p>") + r + QStringLiteral("</p>");
    auto* dati = new QMimeData;
    dati->setHtml(html);
    QGuiApplication::clipboard()->setMimeData(dati);
    w->VisualWriter1()->setFocus();
    banco.tasto(QStringLiteral("VisualWriter1"), Qt::Key_V, Qt::ControlModifier);
    ASSERT_TRUE(w->VisualWriter1()->toPlainText().endsWith(QLatin1String("riga150")));
    const QStringList attese = elenco + righe.mid(0, 40) + parole + righe.mid(40);

    StampantiProva nessuna{QString()};
    ZQWRITE::impostaSceltaStampa([](int pagine, SceltaStampa& s) {
        s.ultima = pagine;
        s.copie = 2;
        return true;
    });
    servizi.fileScelti = {file(QStringLiteral("righe.pdf"))};
    banco.premi(QStringLiteral("CSCmdBtn4"));
    ZQWRITE::impostaSceltaStampa({});
    const QStringList pagine = PagineDelPdf(file(QStringLiteral("righe.pdf")));
    ASSERT_GE(pagine.size(), 8) << "several pages, twice";
    QStringList stampate, doppie;
    for (const QString& pagina : pagine) stampate += pagina.split(QLatin1Char(' '));
    for (const QString& parola : attese)
        if (stampate.count(parola) != 2) doppie << parola + QLatin1Char('x') + QString::number(stampate.count(parola));
    EXPECT_TRUE(doppie.isEmpty()) << doppie.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(stampate, attese + attese) << "each once a copy, in order";
}

// A paragraph with a background and a rule under it, running from the first page into the second: the second
// page draws its background from the top of the text and its rule under its last line.
TEST(PaginaStampata, ParagrafoSuDuePagineConSfondoELinea) {
    QTextDocument doc;
    QTextCursor c(&doc);
    for (int i = 0; i < 40; ++i) c.insertText(QStringLiteral("riga\n"));
    QTextBlockFormat giallo;
    giallo.setBackground(QColor(Qt::yellow));
    giallo.setProperty(QTextFormat::BlockTrailingHorizontalRulerWidth, QTextLength(QTextLength::PercentageLength, 100));
    c.setBlockFormat(giallo);
    QStringList parole;
    for (int i = 0; i < 600; ++i) parole << QStringLiteral("parola");
    c.insertText(parole.join(QLatin1Char(' ')));
    c.insertBlock(QTextBlockFormat());
    c.insertText(QStringLiteral("fine"));
    const RecPagina a4 = PaginaA4();
    const ImpaginazioneTesto stampa(doc, a4);
    ASSERT_GE(stampa.pagine(), 2);
    auto& stampato = const_cast<QTextDocument&>(stampa.documento());
    const QRectF paragrafo = stampato.documentLayout()->blockBoundingRect(stampato.findBlockByNumber(40));
    const double pagina = stampato.pageSize().height();
    ASSERT_LT(paragrafo.top(), pagina);
    ASSERT_GT(paragrafo.bottom(), pagina) << "the paragraph runs into the second page";
    // The second page drawn at 96 points to the inch: twips / 15.
    QImage foglio(qRound(a4.larghezza / 15.0), qRound(a4.lunghezza / 15.0), QImage::Format_RGB32);
    foglio.fill(Qt::white);
    {
        QPainter p(&foglio);
        p.scale(1 / 15.0, 1 / 15.0);
        stampa.disegna(p, 2);
    }
    const int x = qRound((a4.sinistro + paragrafo.width() / 2) / 15);
    const int cima = qRound(a4.superiore / 15.0) + 1;
    EXPECT_EQ(foglio.pixelColor(x, cima), QColor(Qt::yellow)) << "the background from the top of the text";
    const int sotto = qRound((a4.superiore + paragrafo.bottom() - pagina) / 15);
    int tratto = 0;
    for (int y = sotto - 1; y <= sotto + 1; ++y) {
        int n = 0;
        for (int i = qRound(a4.sinistro / 15.0); i < qRound((a4.larghezza - a4.destro) / 15.0); ++i) {
            const QColor colore = foglio.pixelColor(i, y);
            n += colore != QColor(Qt::white) && colore != QColor(Qt::yellow);
        }
        tratto = std::max(tratto, n);
    }
    EXPECT_GT(tratto, 0.9 * paragrafo.width() / 15) << "the rule under the last line";
}

}  // namespace
}  // namespace plimo::prova
