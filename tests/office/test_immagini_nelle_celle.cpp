// Pictures in table cells printed: each drawn within its own cell, narrowed in proportion to the cell's width
// within the table's own narrowing, the next columns' words beside it and not on it; read back from the PDF
// file the print writes (the words' boxes and the picture's box on the page drawn from it).
#include "scrittura_prova.h"

#include "banco_prova.h"
#include "pdf_prova.h"
#include "office/ui/ZQWRITE.h"
#include "office/ui/dialoghi_modifica.h"
#include "office/ui/documento_qt.h"
#include "office/ui/stampa_testo.h"

#include "shell/ui/menu_popup_finestre.h"
#include "stampanti_prova.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QUrl>
#include <QTemporaryDir>

#include <map>
#include <optional>

namespace plimo::prova {
namespace {

class ImmaginiNelleCelle : public ConScrittura {
protected:
    void SetUp() override {
        ConScrittura::SetUp();
        if (!LettorePdfPresente()) GTEST_SKIP() << "pdftotext or pdftoppm missing";
    }
    // "Stampa", every page, with no printer installed: into the PDF file `nome`.
    QString stampa(BancoProva& banco, const QString& nome) {
        StampantiProva nessuna{QString()};
        ZQWRITE::impostaSceltaStampa([](int pagine, SceltaStampa& s) {
            s.ultima = pagine;
            return true;
        });
        servizi.fileScelti = {file(nome)};
        banco.premi("CSCmdBtn4");
        ZQWRITE::impostaSceltaStampa({});
        EXPECT_TRUE(servizi.fileScelti.empty()) << "no PDF file asked";
        return file(nome);
    }
    // The picture of the page printed into `pdf`: within its cell, whose text starts where `parola` does, and
    // as wide as the cell lets it (up to the next column's words, `dopo`, less the room between), in proportion.
    void nellaCella(const QString& pdf, const QString& parola, const QStringList& dopo, double proporzione) {
        const auto parole = ParoleDelPdf(pdf);
        const auto rosso = ScatolaRossa(pdf);
        ASSERT_TRUE(rosso.has_value()) << "the picture is printed";
        ASSERT_EQ(parole.count(parola), 1u) << parola.toStdString();
        const QRectF inizio = parole.find(parola)->second;
        EXPECT_NEAR(rosso->left(), inizio.left(), 2) << "the picture starts where its cell's text does";
        double accanto = 1e9;
        for (const QString& p : dopo) {
            ASSERT_EQ(parole.count(p), 1u) << p.toStdString() << " printed whole, once";
            const QRectF r = parole.find(p)->second;
            accanto = std::min(accanto, r.left());
            EXPECT_FALSE(r.intersects(*rosso)) << p.toStdString() << " printed on the picture";
        }
        EXPECT_LT(rosso->right(), accanto - 2) << "the picture runs into the next column";
        EXPECT_GT(rosso->right(), accanto - 15) << "the picture fills its cell";
        EXPECT_NEAR(rosso->width() / rosso->height(), proporzione, 0.1);
    }
};

// "Tabella" 2 x 2, "Foto: " and a picture of 2000 x 400 in the first cell ("Inserisci immagine"), "Tabella" 2 x 2
// again in the second, printed on A4: the picture within its cell, beside the inner table.
TEST_F(ImmaginiNelleCelle, FotoAccantoAUnaTabellaInterna) {
    ZQWRITE* w = apri();
    ASSERT_NE(w, nullptr);
    BancoProva banco(*w, servizi);
    scriviFile("foto.png", PngRosso(QSize(2000, 400)));
    tabella(banco, 2, 2);
    banco.digita("VisualWriter1", "Foto: ");
    servizi.fileScelti = {file("foto.png")};
    EseguiVocePopup("pop6b");  // "Inserisci immagine"
    banco.tasto("VisualWriter1", Qt::Key_Tab);
    tabella(banco, 2, 2);
    for (const char* parola : {"in1", "in2", "in3", "in4"}) banco.digita("VisualWriter1", parola).tasto("VisualWriter1", Qt::Key_Tab);
    nellaCella(stampa(banco, "foto.pdf"), "Foto:", {"in1", "in3"}, 5);
    EXPECT_TRUE(servizi.messaggi.empty()) << banco.ultimoMessaggio().toStdString();
}

// An HTML page's table of eight columns 1400 pixels wide, a picture of 1200 pixels in a cell joining three
// columns and words in the next ones, on an A5 sheet ("Formato foglio"): printed as opened and after a save as
// an own document, RTF and HTML, the picture stands within its cell and "e3" to "h3" beside it, each whole.
TEST_F(ImmaginiNelleCelle, ImmagineInUnaCellaDiTreColonneSuA5) {
    QByteArray righe;
    for (const char* riga : {"1", "2"}) {
        righe += "<tr>";
        for (const char* colonna : {"a", "b", "c", "d", "e", "f", "g", "h"}) righe += QByteArray("<td>") + colonna + riga + "</td>";
        righe += "</tr>";
    }
    righe += "<tr><td>a3</td><td colspan=\"3\"><img src=\"data:image/png;base64," + PngRosso(QSize(1200, 300)).toBase64() +
             "\"></td><td>e3</td><td>f3</td><td>g3</td><td>h3</td></tr>";
    scriviFile("otto.htm", "<html><body><table border=\"1\" width=\"1400\">" + righe + "</table></body></html>");
    ZQWRITE* w = apri();
    ASSERT_NE(w, nullptr);
    BancoProva banco(*w, servizi);
    servizi.fileScelti = {file("otto.htm")};
    banco.premi("CSCmdBtn2");
    rispondi = [&](QDialog& d) {
        if (d.objectName() != "frmPageDlg") return int(QDialog::Rejected);
        d.show();
        BancoProva dialogo(d, servizi);
        dialogo.campo("cboPaperSize")->setFocus();
        dialogo.tasto("cboPaperSize", Qt::Key_Down);  // from "A4" to "A5"
        dialogo.premi("btnOK");
        return d.result();
    };
    EseguiVocePopup("pop6l");  // "Formato foglio"
    rispondi = nullptr;
    ASSERT_EQ(w->pagina().larghezza, 8420) << "the twips of the 14,85 cm shown";
    for (const char* nome : {"", "otto.zqw", "otto.rtf", "otto2.htm"}) {
        SCOPED_TRACE(nome);
        if (*nome) salvaNuovoERiapri(banco, QString::fromLatin1(nome));
        nellaCella(stampa(banco, QStringLiteral("otto%1.pdf").arg(QString::fromLatin1(nome).section(u'.', -1))), "b1",
                   {"e3", "f3", "g3", "h3", "e1"}, 4);
    }
    EXPECT_TRUE(servizi.messaggi.empty()) << banco.ultimoMessaggio().toStdString();
}


// The sizes of the pictures of `doc` as given, in the order of the text.
std::vector<QSizeF> MisureDate(const QTextDocument& doc) {
    std::vector<QSizeF> misure;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat()) {
                const QTextImageFormat i = it.fragment().charFormat().toImageFormat();
                misure.emplace_back(i.width(), i.height());
            }
    return misure;
}

// A table of two columns of 900 pixels, wider than A4's writing width, holding a picture of 400 x 200 given both
// sides, one given its width alone and one at its own size: in print all three narrowed with the table alike,
// each in proportion.
TEST(TabellaStretta, ImmaginiDateOProprieStretteAllaPari) {
    QTextDocument doc;
    const TabellaLargaConFoto larga(doc);
    QTextTable* t = larga.tabella;
    const QTextImageFormat &due = larga.due, &una = larga.una;
    QTextCursor prima = t->cellAt(0, 0).firstCursorPosition();
    prima.insertImage(due);
    prima.insertText(QStringLiteral(" "));
    prima.insertImage(una);
    t->cellAt(0, 1).firstCursorPosition().insertImage(QStringLiteral("foto"));
    const ImpaginazioneTesto stampa(doc, PaginaA4());
    const std::vector<QSizeF> misure = MisureDate(stampa.documento());
    ASSERT_EQ(misure.size(), 3u);
    EXPECT_LT(misure[0].width(), 400 * 0.5);
    for (const QSizeF& m : misure) {
        EXPECT_NEAR(m.width(), misure[0].width(), 0.5);
        EXPECT_NEAR(m.height() * 2, m.width(), 0.5);
    }
}

// A row of two cells, one holding nothing but a picture of 2000 x 400 and the other a word, its columns flowing
// as "Tabella" makes them: in print the picture fits its cell, first or last, the word beside it.
TEST(TabellaStretta, ImmagineSolaNellaCella) {
    for (const int colonna : {0, 1}) {
        SCOPED_TRACE(colonna);
        QTextDocument doc;
        QImage punti(2000, 400, QImage::Format_RGB32);
        punti.fill(Qt::red);
        doc.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("foto")), punti);
        QTextCursor c(&doc);
        QTextTable* t = c.insertTable(1, 2);
        QTextImageFormat f;
        f.setName(QStringLiteral("foto"));
        f.setWidth(2000);
        f.setHeight(400);
        t->cellAt(0, colonna).firstCursorPosition().insertImage(f);
        t->cellAt(0, 1 - colonna).firstCursorPosition().insertText(QStringLiteral("accanto"));
        const ImpaginazioneTesto stampa(doc, PaginaA4());
        auto& stampato = const_cast<QTextDocument&>(stampa.documento());
        const std::vector<QSizeF> misure = MisureDate(stampato);
        ASSERT_EQ(misure.size(), 1u);
        EXPECT_NEAR(misure[0].width(), misure[0].height() * 5, 0.5);
        QAbstractTextDocumentLayout& disposizione = *stampato.documentLayout();
        auto* tabella = qobject_cast<QTextTable*>(stampato.rootFrame()->childFrames().value(0));
        ASSERT_NE(tabella, nullptr);
        const QRectF parola = disposizione.blockBoundingRect(stampato.find(QStringLiteral("accanto")).block());
        const double sinistra = disposizione.blockBoundingRect(tabella->cellAt(0, colonna).firstCursorPosition().block()).left();
        const double destra = sinistra + misure[0].width() * 15;  // screen points to twips
        const double fine = colonna == 0 ? parola.left() : stampato.pageSize().width();
        EXPECT_LT(destra, fine);
        EXPECT_GT(destra, fine - 400) << "the picture fills its cell";
        EXPECT_NEAR(stampato.pageSize().width(), PaginaA4().larghezza - PaginaA4().sinistro - PaginaA4().destro, 1)
            << "the page drawn at its size";
    }
}

// A picture of 2000 x 400 in a table's cell on A4, the columns flowing or given 300 (200 for three) pixels each,
// the table's lines thin or thick: in print it ends where its cell's lines end, those of words above it in the same
// cell; alone in its cell, where the next column's text starts less the room between two columns' texts, as
// between two others, an empty cell's (its one line is its last) as a word's.
TEST(TabellaStretta, ImmagineFinoAllaFineDellaSuaCella) {
    const struct {
        QStringList celle;  // "*" the picture alone, "abc+*" the word and the picture under it
        double bordo;
        bool fisse;
    } casi[] = {
        {{"abc+*", "def"}, 10, true},
        {{"def", "abc+*"}, 1, false},
        {{"abc", "*", "def"}, 1, true},
        {{"*", "abc", "def"}, 10, false},
        {{"abc", "*", "def"}, 10, false},
        {{"*", "", "def"}, 1, true},
        {{"*", "", "def"}, 10, true},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.celle.join(QLatin1Char('|')).toStdString() + " " + std::to_string(c.bordo) + (c.fisse ? " fixed" : ""));
        QTextDocument doc;
        QImage punti(2000, 400, QImage::Format_RGB32);
        punti.fill(Qt::red);
        doc.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("foto")), punti);
        QTextCursor cursore(&doc);
        QTextTableFormat f;
        ImpostaCelleTabella(f, false);
        f.setBorder(c.bordo);
        const int colonne = int(c.celle.size());
        if (c.fisse) f.setColumnWidthConstraints(QList<QTextLength>(colonne, QTextLength(QTextLength::FixedLength, 600.0 / colonne)));
        QTextTable* t = cursore.insertTable(1, colonne, f);
        QTextImageFormat foto;
        foto.setName(QStringLiteral("foto"));
        foto.setWidth(2000);
        foto.setHeight(400);
        int colonnaFoto = -1;
        for (int k = 0; k < colonne; ++k) {
            QTextCursor cella = t->cellAt(0, k).firstCursorPosition();
            const QString testo = c.celle[k];
            if (!testo.contains(u'*')) {
                cella.insertText(testo);
                continue;
            }
            colonnaFoto = k;
            if (testo.size() > 1) {
                cella.insertText(testo.section(u'+', 0, 0));
                cella.insertBlock();
            }
            cella.insertImage(foto);
        }
        const ImpaginazioneTesto stampa(doc, PaginaA4());
        auto& stampato = const_cast<QTextDocument&>(stampa.documento());
        const QAbstractTextDocumentLayout& disposizione = *stampato.documentLayout();
        auto* tabella = qobject_cast<QTextTable*>(stampato.rootFrame()->childFrames().value(0));
        ASSERT_NE(tabella, nullptr);
        // Where the text of a column starts and where its first line ends, in twips.
        const auto inizio = [&](int k) {
            return disposizione.blockBoundingRect(tabella->cellAt(0, k).firstCursorPosition().block()).left();
        };
        const auto fine = [&](int k) {
            const QTextBlock b = tabella->cellAt(0, k).firstCursorPosition().block();
            const QTextLine riga = b.layout()->lineAt(0);
            return disposizione.blockBoundingRect(b).left() + riga.x() + riga.width();
        };
        QTextBlock conFoto = tabella->cellAt(0, colonnaFoto).firstCursorPosition().block();
        if (c.celle[colonnaFoto].size() > 1) conFoto = conFoto.next();
        double larga = 0, alta = 0;
        for (auto it = conFoto.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat()) {
                larga = it.fragment().charFormat().toImageFormat().width();
                alta = it.fragment().charFormat().toImageFormat().height();
            }
        ASSERT_GT(larga, 0);
        const double destra = disposizione.blockBoundingRect(conFoto).left() + conFoto.layout()->lineAt(0).x() + larga * 15;
        double attesa = 0;
        if (c.celle[colonnaFoto].size() > 1) attesa = fine(colonnaFoto);
        else if (colonnaFoto == 1) attesa = inizio(2) - (inizio(1) - fine(0));
        else attesa = inizio(1) - (inizio(2) - fine(1));
        EXPECT_NEAR(destra, attesa, 0.5);
        EXPECT_NEAR(larga, 5 * alta, 0.05) << "in proportion";
    }
}

// A table that fits the paper is printed as it stands: its columns' widths and its pictures' sizes, whether given
// or their own, are neither narrowed nor widened.
TEST(TabellaCheSta, StampataComeE) {
    QTextDocument doc;
    QImage punti(80, 40, QImage::Format_RGB32);
    punti.fill(Qt::red);
    doc.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("foto")), punti);
    QTextCursor c(&doc);
    QTextTableFormat f;
    const QList<QTextLength> colonne = {QTextLength(QTextLength::FixedLength, 150), QTextLength(QTextLength::FixedLength, 200)};
    f.setColumnWidthConstraints(colonne);
    QTextTable* t = c.insertTable(1, 2, f);
    QTextImageFormat data;
    data.setName(QStringLiteral("foto"));
    data.setWidth(120);
    data.setHeight(60);
    t->cellAt(0, 0).firstCursorPosition().insertImage(data);
    t->cellAt(0, 1).firstCursorPosition().insertImage(QStringLiteral("foto"));
    const ImpaginazioneTesto stampa(doc, PaginaA4());
    auto& stampato = const_cast<QTextDocument&>(stampa.documento());
    const QList<QTextFrame*> tabelle = stampato.rootFrame()->childFrames();
    ASSERT_EQ(tabelle.size(), 1);
    const auto* stampata = qobject_cast<QTextTable*>(tabelle[0]);
    ASSERT_NE(stampata, nullptr);
    EXPECT_EQ(stampata->format().columnWidthConstraints(), colonne);
    EXPECT_EQ(MisureDate(stampato), (std::vector<QSizeF>{QSizeF(120, 60), QSizeF(0, 0)})) << "the second at its own size";
    EXPECT_DOUBLE_EQ(stampato.pageSize().width(), PaginaA4().larghezza - PaginaA4().sinistro - PaginaA4().destro);
}

}  // namespace
}  // namespace plimo::prova
