// Tables with empty columns, made through the word processor's toolbar or opened from ordinary files, saved as
// an own document, RTF or HTML through its buttons and opened again, or pasted into a notecard and shown again:
// every column as wide as it showed, the empty ones, those of a table within a cell and those of a table left
// empty included.
#include "scrittura_prova.h"

#include "banco_prova.h"
#include "finestre_chiuse_prova.h"
#include "office/ui/NOTES2.h"
#include "office/ui/ZQWRITE.h"
#include "office/ui/libro_notes.h"
#include "office/ui/documento_qt.h"
#include "office/misure_pagina.h"
#include "office/ui/larghezze_tabella.h"
#include "office/ui/stampa_testo.h"
#include "shell/ui/menu_popup_finestre.h"

#include <QAbstractTextDocumentLayout>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QClipboard>
#include <QGuiApplication>
#include <QApplication>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextFrame>
#include <QTextTable>

#include <functional>
#include <numeric>
#include <optional>

namespace plimo::prova {
namespace {

class ColonneVuote : public ConScrittura {
protected:
    // The notecards open next time on the first card, as for every other test.
    void TearDown() override {
        ConScrittura::TearDown();
        NOTES2::ultimaSchedaNotes() = 0;
    }
    std::vector<std::vector<int>> colonne(QTextEdit* testo) const {
        std::vector<std::vector<int>> tutte;
        for (const QTextTable* t : tabelle(testo->document()->rootFrame())) {
            std::vector<int> pixel;
            for (const double l : LarghezzeDisposte(*t)) pixel.push_back(qRound(l));
            tutte.push_back(pixel);
        }
        return tutte;
    }
    // The tables of a frame, the outer ones first, each before the tables within it.
    static QList<QTextTable*> tabelle(QTextFrame* f) {
        QList<QTextTable*> elenco;
        for (QTextFrame* figlio : f->childFrames()) {
            if (auto* t = qobject_cast<QTextTable*>(figlio)) elenco.append(t);
            elenco += tabelle(figlio);
        }
        return elenco;
    }
    // Saved under each name and opened again: every column of every table as wide as `attese`.
    void comeEra(BancoProva& banco, QTextEdit* testo, const std::vector<std::vector<int>>& attese,
                 std::initializer_list<const char*> nomi) {
        for (const char* nome : nomi) {
            SCOPED_TRACE(nome);
            salvaNuovoERiapri(banco, nome);
            const std::vector<std::vector<int>> riaperte = colonne(testo);
            ASSERT_EQ(riaperte.size(), attese.size()) << banco.ultimoMessaggio().toStdString();
            for (size_t t = 0; t < attese.size(); ++t) {
                ASSERT_EQ(riaperte[t].size(), attese[t].size()) << "table " << t;
                for (size_t c = 0; c < attese[t].size(); ++c)
                    EXPECT_NEAR(riaperte[t][c], attese[t][c], 1) << "table " << t << " column " << c;
            }
        }
        EXPECT_TRUE(servizi.messaggi.empty()) << banco.ultimoMessaggio().toStdString();
    }
    // The right edges of the cells of the first row of the RTF file `nome`.
    QStringList bordi(const QString& nome) const {
        QFile f(file(nome));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        const QString rtf = QString::fromLatin1(f.readAll());
        const QString riga = rtf.mid(rtf.indexOf(QLatin1String("\\trowd")));
        QStringList elenco;
        for (auto it = QRegularExpression(QStringLiteral("\\\\cellx(\\d+)")).globalMatch(riga.left(riga.indexOf(QLatin1String("\\cell\n"))));
             it.hasNext();)
            elenco << it.next().captured(1);
        return elenco;
    }
};

// "Tabella" 2 x 10 with a heading typed in its first two cells: the eight empty columns come back as narrow
// as they showed, saved as an own document, RTF and HTML; the table within the page's writing width.
TEST_F(ColonneVuote, TabellaConOttoColonneVuote) {
    ZQWRITE* w = apri();
    ASSERT_NE(w, nullptr);
    BancoProva banco(*w, servizi);
    QTextEdit* testo = w->VisualWriter1();
    tabella(banco, 2, 10);
    banco.digita("VisualWriter1", "Nome").tasto("VisualWriter1", Qt::Key_Tab).digita("VisualWriter1", "Importo");
    const std::vector<std::vector<int>> sulloSchermo = colonne(testo);
    ASSERT_EQ(sulloSchermo.size(), 1u);
    ASSERT_EQ(sulloSchermo[0].size(), 10u);
    comeEra(banco, testo, sulloSchermo, {"vuote.zqw", "vuote.rtf", "vuote.htm"});
    const QStringList scritti = bordi("vuote.rtf");
    ASSERT_EQ(scritti.size(), 10);
    const int spazio = w->pagina().larghezza - w->pagina().sinistro - w->pagina().destro;
    EXPECT_LT(scritti.last().toInt(), spazio) << scritti.join(' ').toStdString();
    EXPECT_EQ(testo->document()->toPlainText().simplified(), "Nome Importo");
}

// A table within a cell of another, each made by "Tabella", one word typed in the inner one: the outer table's
// empty columns and the inner table's come back as they showed; so does a table left empty.
TEST_F(ColonneVuote, TabellaInternaETabellaVuota) {
    ZQWRITE* w = apri();
    ASSERT_NE(w, nullptr);
    BancoProva banco(*w, servizi);
    QTextEdit* testo = w->VisualWriter1();
    tabella(banco, 2, 3);
    banco.tasto("VisualWriter1", Qt::Key_Tab);
    tabella(banco, 2, 4);
    banco.digita("VisualWriter1", "Dentro");
    ASSERT_EQ(tabelle(testo->document()->rootFrame()).size(), 2);
    comeEra(banco, testo, colonne(testo), {"interna.zqw", "interna.rtf"});
    EXPECT_TRUE(testo->document()->find("Dentro").currentTable() == tabelle(testo->document()->rootFrame()).last());

    banco.premi("CSCmdBtn1");
    tabella(banco, 3, 5);
    const std::vector<std::vector<int>> vuota = colonne(testo);
    ASSERT_EQ(vuota.size(), 1u);
    for (const int l : vuota[0]) EXPECT_GT(l, 0);
    comeEra(banco, testo, vuota, {"vuota.zqw", "vuota.rtf"});
}

// Files of other programs keep opening as they did: an RTF table with an empty column keeps the edges its
// \cellx give, written again as read; an HTML table with an empty cell comes back as wide as it showed.
TEST_F(ColonneVuote, FileDiAltriProgrammi) {
    scriviFile("altro.rtf", "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\paperw11906\\paperh16838\\margl1134\\margr1134"
                            "\\trowd\\trgaph70\\cellx2000\\cellx5000\\cellx9000\\pard\\intbl Uno\\cell\\cell Tre\\cell\\row"
                            "\\trowd\\trgaph70\\cellx2000\\cellx5000\\cellx9000\\pard\\intbl\\cell\\cell\\cell\\row"
                            "\\pard Fine\\par}");
    scriviFile("altro.htm", "<html><body><table border=\"1\" cellpadding=\"3\"><tr><td>Nome</td><td></td><td>Importo</td>"
                            "<td></td></tr><tr><td></td><td></td><td></td><td></td></tr></table><p>Fine</p>"
                            "<table border=\"1\"><tr><td colspan=\"2\">Voce</td><td colspan=\"2\"></td></tr>"
                            "<tr><td colspan=\"2\"></td><td colspan=\"2\">Totale</td></tr></table></body></html>");
    ZQWRITE* w = apri();
    ASSERT_NE(w, nullptr);
    BancoProva banco(*w, servizi);
    QTextEdit* testo = w->VisualWriter1();
    servizi.fileScelti = {file("altro.rtf")};
    banco.premi("CSCmdBtn2");
    const std::vector<std::vector<int>> rtf = colonne(testo);
    ASSERT_EQ(rtf.size(), 1u);
    EXPECT_EQ(rtf[0], (std::vector<int>{133, 200, 267}));
    comeEra(banco, testo, rtf, {"altro2.rtf", "altro2.zqw"});
    EXPECT_EQ(bordi("altro2.rtf"), (QStringList{"2000", "5000", "9000"}));

    servizi.fileScelti = {file("altro.htm")};
    banco.premi("CSCmdBtn2");
    // The second table's columns 2 and 4 start no cell of their own: each shares its join's width.
    const std::vector<std::vector<int>> htm = colonne(testo);
    ASSERT_EQ(htm.size(), 2u);
    ASSERT_EQ(htm[0].size(), 4u);
    ASSERT_EQ(htm[1].size(), 4u);
    for (const auto& t : htm)
        for (const int l : t) EXPECT_GT(l, 0);
    EXPECT_GT(htm[0][0], htm[0][1]) << "the empty column shows narrower than the one holding a word";
    const QTextTable* unite = tabelle(testo->document()->rootFrame())[1];
    const QRectF tutta = testo->document()->documentLayout()->frameBoundingRect(const_cast<QTextTable*>(unite));
    EXPECT_NEAR(std::accumulate(htm[1].begin(), htm[1].end(), 0), tutta.width(), 12) << "the joined table as wide as it shows";
    comeEra(banco, testo, htm, {"altro3.rtf", "altro3.zqw"});
}

// Where the red ink of the page `numero` of `imp` lies across the paper, in twips: nothing when none is drawn.
std::optional<std::pair<double, double>> InchiostroRosso(const ImpaginazioneTesto& imp, int numero) {
    constexpr double scala = 0.1;  // points to the twip
    QImage foglio(int(imp.pagina().larghezza * scala) + 1, int(imp.pagina().lunghezza * scala) + 1, QImage::Format_RGB32);
    foglio.fill(Qt::white);
    QPainter painter(&foglio);
    painter.scale(scala, scala);
    imp.disegna(painter, numero);
    painter.end();
    std::optional<std::pair<double, double>> estremi;
    for (int y = 0; y < foglio.height(); ++y)
        for (int x = 0; x < foglio.width(); ++x) {
            const QColor c = foglio.pixelColor(x, y);
            if (c.red() < 200 || c.green() > 120 || c.blue() > 120) continue;
            const double twip = x / scala;
            estremi = estremi ? std::pair{std::min(estremi->first, twip), std::max(estremi->second, twip)} : std::pair{twip, twip};
        }
    return estremi;
}

// What the paper shows of the tables of `doc` on `pagina`: no column's right edge past the writing width.
void NessunaColonnaOltreIlMargine(const QTextDocument& doc, const RecPagina& pagina) {
    const ImpaginazioneTesto imp(doc, pagina);
    auto& stampato = const_cast<QTextDocument&>(imp.documento());
    const double spazio = stampato.pageSize().width();
    for (QTextFrame* f : stampato.rootFrame()->childFrames()) {
        auto* t = qobject_cast<QTextTable*>(f);
        if (!t) continue;
        EXPECT_LE(DestraDellaTabella(*t), spazio + 1);
        for (int c = 0; c < t->columns(); ++c) {
            const QRectF cella = stampato.documentLayout()->blockBoundingRect(t->cellAt(0, c).firstCursorPosition().block());
            EXPECT_LE(cella.right(), spazio + 1) << "column " << c + 1;
        }
    }
}

// "Tabella" 2 x 10 with "Nome" Tab "Importo" saved and opened again flows as it did before the save: text typed
// in its tenth, empty column widens it and stands on one line, on screen and on the paper.
TEST_F(ColonneVuote, TabellaRiapertaScorreComePrima) {
    ZQWRITE* w = apri();
    ASSERT_NE(w, nullptr);
    BancoProva banco(*w, servizi);
    QTextEdit* testo = w->VisualWriter1();
    tabella(banco, 2, 10);
    banco.digita("VisualWriter1", "Nome").tasto("VisualWriter1", Qt::Key_Tab).digita("VisualWriter1", "Importo");
    for (const char* nome : {"h2b.zqw", "h2b.rtf"}) {
        SCOPED_TRACE(nome);
        salvaNuovoERiapri(banco, nome);
        QTextTable* t = tabelle(testo->document()->rootFrame()).value(0);
        ASSERT_NE(t, nullptr) << banco.ultimoMessaggio().toStdString();
        EXPECT_TRUE(t->format().columnWidthConstraints().isEmpty()) << "no column stands on a width nobody set";
        // A click into the tenth column, as narrow as it is, and a few words typed.
        const QRectF cella = testo->document()->documentLayout()->blockBoundingRect(t->cellAt(0, 9).firstCursorPosition().block());
        const QPointF punto = cella.center() - QPointF(testo->horizontalScrollBar()->value(), testo->verticalScrollBar()->value());
        for (const QEvent::Type tipo : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent clic(tipo, punto, testo->viewport()->mapToGlobal(punto), Qt::LeftButton,
                             tipo == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(testo->viewport(), &clic);
        }
        ASSERT_EQ(t->cellAt(testo->textCursor()).column(), 9);
        banco.digita("VisualWriter1", "Totale");
        const QTextBlock scritto = t->cellAt(0, 9).firstCursorPosition().block();
        EXPECT_EQ(scritto.text(), "Totale");
        EXPECT_EQ(scritto.layout()->lineCount(), 1) << "one line, not a letter a line";
        EXPECT_GT(LarghezzeDisposte(*t)[9], 30);
        const ImpaginazioneTesto stampa(*testo->document(), w->pagina());
        const QTextBlock stampato = const_cast<QTextDocument&>(stampa.documento()).find("Totale").block();
        EXPECT_EQ(stampato.layout()->lineCount(), 1);
        // Back as it was saved, for the next format.
        banco.tasto("VisualWriter1", Qt::Key_Backspace, Qt::ControlModifier);
        ASSERT_TRUE(scritto.text().isEmpty());
    }
    EXPECT_EQ(testo->document()->toPlainText().simplified(), "Nome Importo");
}

// "Tabella" 2 x 20 headed "Colonna01" to "Colonna20", saved, opened again and set on a smaller paper ("Formato
// foglio" B5, then A5): the table flows within the ruler, and the paper the preview and the PDF draw holds all
// twenty columns.
TEST_F(ColonneVuote, VentiColonneRiaperteSuCartaPiuPiccola) {
    ZQWRITE* w = apri();
    ASSERT_NE(w, nullptr);
    BancoProva banco(*w, servizi);
    QTextEdit* testo = w->VisualWriter1();
    tabella(banco, 2, 20);
    for (int c = 1; c <= 20; ++c) {
        banco.digita("VisualWriter1", QStringLiteral("Colonna%1").arg(c, 2, 10, QLatin1Char('0')));
        if (c < 20) banco.tasto("VisualWriter1", Qt::Key_Tab);
    }
    salvaNuovoERiapri(banco, "t20.zqw");
    for (const auto& [larghezza, altezza] : {std::pair{"17,60", "25,00"}, std::pair{"14,80", "21,00"}}) {
        SCOPED_TRACE(larghezza);
        rispondi = [&, larghezza = larghezza, altezza = altezza](QDialog& d) {
            if (d.objectName() != "frmPageDlg") return int(QDialog::Rejected);
            d.findChild<QLineEdit*>("txtPaperWidth")->setText(QString::fromUtf8(larghezza));
            d.findChild<QLineEdit*>("txtPaperHeight")->setText(QString::fromUtf8(altezza));
            d.findChild<QPushButton*>("btnOK")->click();
            return d.result();
        };
        EseguiVocePopup("pop6l");  // "Formato foglio"
        rispondi = nullptr;
        ASSERT_EQ(TwipInCm(w->pagina().larghezza), QString::fromUtf8(larghezza));
        QTextTable* t = tabelle(testo->document()->rootFrame()).value(0);
        ASSERT_NE(t, nullptr);
        const QRectF ultima = testo->document()->documentLayout()->blockBoundingRect(t->cellAt(0, 19).firstCursorPosition().block());
        EXPECT_LE(ultima.right(), testo->lineWrapColumnOrWidth() - testo->document()->documentMargin() + 1)
            << "the last column's words within the ruler";
        NessunaColonnaOltreIlMargine(*testo->document(), w->pagina());
        const ImpaginazioneTesto stampa(*testo->document(), w->pagina());
        for (int c = 1; c <= 20; ++c)
            EXPECT_TRUE(stampa.documento().toPlainText().contains(QStringLiteral("Colonna%1").arg(c, 2, 10, QLatin1Char('0'))));
    }
    EXPECT_TRUE(servizi.messaggi.empty()) << banco.ultimoMessaggio().toStdString();
}

// A table whose widths came from another program's RTF keeps them on screen and in its file, wider than the
// page as they are; the paper takes it whole: its last column, in red, drawn within the right margin. So does a
// table of fifty columns, more than an A5 sheet has room for letters.
TEST_F(ColonneVuote, TabellaDiUnAltroProgrammaPiuLargaDelFoglio) {
    const auto rtf = [](int colonne, int larghezza, const char* parola) {
        QByteArray riga = "\\trowd\\trgaph70";
        for (int c = 1; c <= colonne; ++c) riga += "\\cellx" + QByteArray::number(c * larghezza);
        riga += "\\pard\\intbl";
        for (int c = 1; c <= colonne; ++c) riga += (c == colonne ? "{\\cf1 " : "{") + QByteArray(parola) + "}\\cell";
        return "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red255\\green0\\blue0;}" + riga + "\\row" + riga +
               "\\row\\pard Fine\\par}";
    };
    scriviFile("larga.rtf", rtf(3, 4500, "Parola"));
    scriviFile("cinquanta.rtf", rtf(50, 600, "Voce"));
    ZQWRITE* w = apri();
    ASSERT_NE(w, nullptr);
    BancoProva banco(*w, servizi);
    QTextEdit* testo = w->VisualWriter1();
    servizi.fileScelti = {file("larga.rtf")};
    banco.premi("CSCmdBtn2");
    ASSERT_EQ(colonne(testo), (std::vector<std::vector<int>>{{300, 300, 300}}));
    servizi.fileScelti = {file("larga2.rtf")};
    banco.premi("CSCmdBtn3");
    EXPECT_EQ(bordi("larga2.rtf"), (QStringList{"4500", "9000", "13500"}));
    const struct {
        const char* nome;
        RecPagina pagina;
        bool intera;  // the table narrowed to the paper, its letters at their size; or the pages drawn smaller
    } casi[] = {{"larga.rtf", PaginaA4(), true}, {"cinquanta.rtf", RecPagina{1440, 1440, 1440, 1440, 11906, 8418}, false}};
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        servizi.fileScelti = {file(caso.nome)};
        banco.premi("CSCmdBtn2");
        NessunaColonnaOltreIlMargine(*testo->document(), caso.pagina);
        const ImpaginazioneTesto stampa(*testo->document(), caso.pagina);
        const auto rosso = InchiostroRosso(stampa, 1);
        ASSERT_TRUE(rosso.has_value()) << "the last column is drawn";
        EXPECT_LE(rosso->second, caso.pagina.larghezza - caso.pagina.destro + 10);
        EXPECT_GT(rosso->first, caso.pagina.sinistro);
        const double scritta = caso.pagina.larghezza - caso.pagina.sinistro - caso.pagina.destro;
        if (caso.intera) EXPECT_NEAR(stampa.documento().pageSize().width(), scritta, 1);
        else EXPECT_GT(stampa.documento().pageSize().width(), scritta + 1);
    }
    EXPECT_TRUE(servizi.messaggi.empty()) << banco.ultimoMessaggio().toStdString();
}

// A table wider than the paper narrowed for print: its pictures given both sides are narrowed with it, and one given
// its width alone keeps its form as given (its height still follows its width), never a height of nothing.
TEST(TabellaStretta, ImmaginiConUnLatoOConDue) {
    QTextDocument doc;
    const TabellaLargaConFoto larga(doc);
    QTextTable* t = larga.tabella;
    const QTextImageFormat &due = larga.due, &una = larga.una;
    // Each after a letter, as a picture stands in a line of text.
    for (const auto& [colonna, formato] : {std::pair{0, due}, std::pair{1, una}}) {
        QTextCursor cella = t->cellAt(0, colonna).firstCursorPosition();
        cella.insertText(QStringLiteral("x"));
        cella.insertImage(formato);
    }
    const ImpaginazioneTesto stampa(doc, PaginaA4());
    auto& stampato = const_cast<QTextDocument&>(stampa.documento());
    std::vector<QTextImageFormat> immagini;
    for (QTextBlock b = stampato.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat() && it.fragment().text() == QString(QChar::ObjectReplacementCharacter))
                immagini.push_back(it.fragment().charFormat().toImageFormat());
    ASSERT_EQ(immagini.size(), 2u);
    EXPECT_LT(immagini[0].width(), 400);
    EXPECT_NEAR(immagini[0].height() * 2, immagini[0].width(), 1);
    EXPECT_FALSE(immagini[1].hasProperty(QTextFormat::ImageHeight) && immagini[1].height() <= 0);
}

// Pictures in the text for print: one wider than the writing area at its own size is narrowed to it, in
// proportion; one given a size that fits keeps it.
TEST(ImmaginiStrette, SoloQuelleCheNonStannoNelFoglio) {
    QTextDocument doc;
    QImage larga(2000, 500, QImage::Format_RGB32);
    larga.fill(Qt::red);
    doc.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("larga")), larga);
    QTextCursor c(&doc);
    c.insertText(QStringLiteral("Sopra "));
    c.insertImage(QStringLiteral("larga"));
    QTextImageFormat piccola;
    piccola.setName(QStringLiteral("larga"));
    piccola.setWidth(100);
    piccola.setHeight(25);
    c.insertImage(piccola);
    const RecPagina pagina = PaginaA4();
    const ImpaginazioneTesto stampa(doc, pagina);
    std::vector<QTextImageFormat> immagini;
    for (auto it = stampa.documento().begin().begin(); !it.atEnd(); ++it)
        if (it.fragment().charFormat().isImageFormat()) immagini.push_back(it.fragment().charFormat().toImageFormat());
    ASSERT_EQ(immagini.size(), 2u);
    const double scritta = (pagina.larghezza - pagina.sinistro - pagina.destro) / 15.0;  // twips to screen points
    EXPECT_LE(immagini[0].width(), scritta + 1);
    EXPECT_GT(immagini[0].width(), scritta / 2);
    EXPECT_NEAR(immagini[0].width(), immagini[0].height() * 4, 1);
    EXPECT_EQ(immagini[1].width(), 100);
    EXPECT_EQ(immagini[1].height(), 25);
}

// "Tabella" within a cell of another "Tabella", its cells filled: its words stand whole on one line each, as
// typed and once saved and opened again.
TEST_F(ColonneVuote, TabellaInternaDellaBarraConLeParoleIntere) {
    ZQWRITE* w = apri();
    ASSERT_NE(w, nullptr);
    BancoProva banco(*w, servizi);
    QTextEdit* testo = w->VisualWriter1();
    tabella(banco, 2, 2);
    banco.digita("VisualWriter1", "fuori").tasto("VisualWriter1", Qt::Key_Tab);
    tabella(banco, 2, 2);
    for (const char* parola : {"in1", "in2", "in3", "in4"}) banco.digita("VisualWriter1", parola).tasto("VisualWriter1", Qt::Key_Tab);
    for (const char* nome : {"", "barra.zqw", "barra.rtf"}) {
        SCOPED_TRACE(nome);
        if (*nome) salvaNuovoERiapri(banco, nome);
        ASSERT_EQ(tabelle(testo->document()->rootFrame()).size(), 2);
        for (const char* parola : {"fuori", "in1", "in2", "in3", "in4"})
            EXPECT_EQ(testo->document()->find(QString::fromLatin1(parola)).block().layout()->lineCount(), 1) << parola;
    }
}

// A table within a cell of an HTML page keeps its words whole through a save as an own document or RTF: "in1"
// stays on one line, and so do the outer table's words.
TEST_F(ColonneVuote, TabellaInternaDiUnaPaginaHtml) {
    scriviFile("annidata.htm", "<html><body><table border=\"1\"><tr><td>fuori</td><td><table border=\"1\"><tr>"
                               "<td>in1</td><td>in2</td></tr></table></td><td>ultima</td></tr></table></body></html>");
    ZQWRITE* w = apri();
    ASSERT_NE(w, nullptr);
    BancoProva banco(*w, servizi);
    QTextEdit* testo = w->VisualWriter1();
    servizi.fileScelti = {file("annidata.htm")};
    banco.premi("CSCmdBtn2");
    const std::vector<std::vector<int>> comeApertura = colonne(testo);
    for (const char* nome : {"annidata.zqw", "annidata.rtf"}) {
        SCOPED_TRACE(nome);
        salvaNuovoERiapri(banco, nome);
        ASSERT_EQ(tabelle(testo->document()->rootFrame()).size(), 2);
        for (const char* parola : {"in1", "in2", "fuori", "ultima"}) {
            const QTextBlock b = testo->document()->find(QString::fromLatin1(parola)).block();
            EXPECT_EQ(b.text(), QString::fromLatin1(parola));
            EXPECT_EQ(b.layout()->lineCount(), 1) << parola;
        }
        EXPECT_EQ(colonne(testo), comeApertura);
    }
}


// "Tabella" 2 x 3, "Nome" in its first cell and a picture too wide to stand beside it ("Inserisci immagine": wider
// than the page, or almost as wide as the writing width) in the second, saved in each format and opened again, and
// copied and pasted into a new text: the columns come back as they showed and "Nome" stands on one line, on screen
// and on the paper, as before the save.
TEST_F(ColonneVuote, TabellaConUnImmagineLargaRiaperta) {
    ZQWRITE* w = apri();
    ASSERT_NE(w, nullptr);
    BancoProva banco(*w, servizi);
    QTextEdit* testo = w->VisualWriter1();
    const auto comeSulloSchermo = [&](const std::vector<std::vector<int>>& sulloSchermo) {
        EXPECT_EQ(colonne(testo), sulloSchermo);
        EXPECT_EQ(testo->document()->find("Nome").block().layout()->lineCount(), 1) << "not a letter a line";
        const ImpaginazioneTesto stampa(*testo->document(), w->pagina());
        EXPECT_EQ(const_cast<QTextDocument&>(stampa.documento()).find("Nome").block().layout()->lineCount(), 1);
    };
    for (const QSize misura : {QSize(1400, 300), QSize(580, 100)}) {  // the writing width of A4 is 601 pixels
        SCOPED_TRACE(misura.width());
        QImage larga(misura, QImage::Format_RGB32);
        larga.fill(Qt::red);
        ASSERT_TRUE(larga.save(file("larga.png")));
        tabella(banco, 2, 3);
        banco.digita("VisualWriter1", "Nome").tasto("VisualWriter1", Qt::Key_Tab);
        servizi.fileScelti = {file("larga.png")};
        EseguiVocePopup("pop6b");  // "Inserisci immagine"
        const std::vector<std::vector<int>> sulloSchermo = colonne(testo);
        ASSERT_EQ(sulloSchermo.size(), 1u);
        ASSERT_EQ(testo->document()->find("Nome").block().layout()->lineCount(), 1);
        for (const char* estensione : {".zqw", ".rtf", ".htm"}) {
            const QString nome = QString::number(misura.width()) + QLatin1String(estensione);
            SCOPED_TRACE(nome.toStdString());
            salvaNuovoERiapri(banco, nome);
            comeSulloSchermo(sulloSchermo);
        }
        banco.tasto("VisualWriter1", Qt::Key_A, Qt::ControlModifier).tasto("VisualWriter1", Qt::Key_C, Qt::ControlModifier);
        banco.premi("CSCmdBtn1");
        banco.tasto("VisualWriter1", Qt::Key_V, Qt::ControlModifier);
        SCOPED_TRACE("pasted");
        comeSulloSchermo(sulloSchermo);
        EXPECT_TRUE(servizi.messaggi.empty()) << banco.ultimoMessaggio().toStdString();
        servizi.risposte = {7};  // the paste not saved
        banco.premi("CSCmdBtn1");  // "Nuovo testo"
        servizi.messaggi.clear();
    }
}


// A picture wider than the page put in the text by "Inserisci immagine", its right edge blue: "Anteprima" draws
// the whole picture, its right edge included, not the part of it that stands within the margins.
TEST_F(ColonneVuote, ImmagineNelTestoPiuLargaDelFoglioIntera) {
    QImage larga(1400, 300, QImage::Format_RGB32);
    larga.fill(Qt::red);
    for (int y = 0; y < larga.height(); ++y)
        for (int x = 1300; x < larga.width(); ++x) larga.setPixelColor(x, y, Qt::blue);
    ASSERT_TRUE(larga.save(file("larga.png")));
    ZQWRITE* w = apri();
    ASSERT_NE(w, nullptr);
    BancoProva banco(*w, servizi);
    banco.digita("VisualWriter1", "Sopra").tasto("VisualWriter1", Qt::Key_Return);
    servizi.fileScelti = {file("larga.png")};
    EseguiVocePopup("pop6b");  // "Inserisci immagine"
    int blu = -1;
    rispondi = [&](QDialog& d) {
        if (d.objectName() != "WRITE1") return int(QDialog::Rejected);
        const QImage foglio = d.findChild<QLabel*>("Picture1")->pixmap().toImage();
        blu = 0;
        for (int y = 0; y < foglio.height(); ++y)
            for (int x = 0; x < foglio.width(); ++x) {
                const QColor c = foglio.pixelColor(x, y);
                if (c.blue() > 180 && c.red() < 120 && c.green() < 120) ++blu;
            }
        return int(QDialog::Rejected);
    };
    banco.premi("CSCmdBtn5");  // "Anteprima"
    rispondi = nullptr;
    EXPECT_GT(blu, 0) << "the picture's right edge is drawn";
}


// A "Tabella" table filled and copied (Ctrl+A, Ctrl+C), "Nuovo testo", another "Tabella" and the copy pasted with
// Ctrl+V into its second cell: the pasted table's words stand whole on one line each, as pasted and once saved in
// each format and opened again, as they do in a table "Tabella" puts within a cell; Ctrl+Z takes the paste back whole.
TEST_F(ColonneVuote, TabellaIncollataInUnaCellaConLeParoleIntere) {
    ZQWRITE* w = apri();
    ASSERT_NE(w, nullptr);
    BancoProva banco(*w, servizi);
    QTextEdit* testo = w->VisualWriter1();
    tabella(banco, 2, 2);
    for (const char* parola : {"in1", "in2", "in3", "in4"}) banco.digita("VisualWriter1", parola).tasto("VisualWriter1", Qt::Key_Tab);
    banco.tasto("VisualWriter1", Qt::Key_A, Qt::ControlModifier).tasto("VisualWriter1", Qt::Key_C, Qt::ControlModifier);
    servizi.risposte = {7};  // not saved
    banco.premi("CSCmdBtn1");
    tabella(banco, 2, 3);
    banco.digita("VisualWriter1", "fuori").tasto("VisualWriter1", Qt::Key_Tab).tasto("VisualWriter1", Qt::Key_V, Qt::ControlModifier);
    // The paste is one step, its table's lines included: Ctrl+Z takes it back whole.
    banco.tasto("VisualWriter1", Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(tabelle(testo->document()->rootFrame()).size(), 1);
    EXPECT_EQ(testo->document()->toPlainText().simplified(), "fuori");
    banco.tasto("VisualWriter1", Qt::Key_V, Qt::ControlModifier);
    for (const char* nome : {"", "incollata.zqw", "incollata.rtf", "incollata.htm"}) {
        SCOPED_TRACE(nome);
        if (*nome) salvaNuovoERiapri(banco, nome);
        ASSERT_EQ(tabelle(testo->document()->rootFrame()).size(), 2);
        for (const char* parola : {"fuori", "in1", "in2", "in3", "in4"})
            EXPECT_EQ(testo->document()->find(QString::fromLatin1(parola)).block().layout()->lineCount(), 1) << parola;
    }
}


// An HTML page whose tables share their lines (border-collapse, as most e-mails are written), one within a cell of
// the other: "in1" and "in2" stand whole on one line, as opened and once saved in each format and opened again.
TEST_F(ColonneVuote, TabellaInternaConLineeCondiviseDiUnaPaginaHtml) {
    scriviFile("condivise.htm", "<html><body><table border=\"1\" style=\"border-collapse:collapse\"><tr><td>fuori</td><td>"
                                "<table border=\"1\" style=\"border-collapse:collapse\"><tr><td>in1</td><td>in2</td></tr></table>"
                                "</td><td>ultima</td></tr></table></body></html>");
    ZQWRITE* w = apri();
    ASSERT_NE(w, nullptr);
    BancoProva banco(*w, servizi);
    QTextEdit* testo = w->VisualWriter1();
    servizi.fileScelti = {file("condivise.htm")};
    banco.premi("CSCmdBtn2");
    for (const char* nome : {"", "condivise.zqw", "condivise.rtf", "condivise2.htm"}) {
        SCOPED_TRACE(nome);
        if (*nome) salvaNuovoERiapri(banco, nome);
        ASSERT_EQ(tabelle(testo->document()->rootFrame()).size(), 2);
        for (const char* parola : {"fuori", "in1", "in2", "ultima"})
            EXPECT_EQ(testo->document()->find(QString::fromLatin1(parola)).block().layout()->lineCount(), 1) << parola;
    }
}

// A "Tabella" table 2 x 3 with a word in its first and third columns, and `html` pasted into its second cell:
// by default cells copied from a spreadsheet, each drawing its own lines (red under "Voce", blue dashed right of
// "Importo"), with a table of green lines after them.
void IncollaInUnaCella(BancoProva& banco, const std::function<void(BancoProva&, int, int)>& tabella, const char* html = nullptr) {
    tabella(banco, 2, 3);
    banco.digita("VisualWriter1", "fuori").tasto("VisualWriter1", Qt::Key_Tab).tasto("VisualWriter1", Qt::Key_Tab);
    banco.digita("VisualWriter1", "terza").tasto("VisualWriter1", Qt::Key_Backtab, Qt::ShiftModifier);
    auto* dati = new QMimeData;
    dati->setHtml(QString::fromLatin1(
        html ? html
             : "<table cellspacing=\"0\" border=\"0\" style=\"border-collapse:collapse\"><tr>"
               "<td style=\"border-bottom:2px solid #ff0000\">Voce</td><td style=\"border-right:3px dashed #0000ff\">Importo</td>"
               "</tr></table><table border=\"2\" style=\"border-color:#00aa00\"><tr><td>verde</td></tr></table>"));
    QGuiApplication::clipboard()->setMimeData(dati);
    banco.tasto("VisualWriter1", Qt::Key_V, Qt::ControlModifier);
}

// The pasted cells' own lines and the green table's show as pasted and come back so from each format; Ctrl+Z
// takes the paste back whole.
TEST_F(ColonneVuote, CelleConLineeProprieIncollateInUnaCella) {
    ZQWRITE* w = apri();
    ASSERT_NE(w, nullptr);
    BancoProva banco(*w, servizi);
    QTextEdit* testo = w->VisualWriter1();
    const auto linee = [&] {
        QStringList elenco;
        for (QTextTable* t : tabelle(testo->document()->rootFrame())) {
            elenco << QStringLiteral("tabella %1 %2").arg(t->format().border()).arg(t->format().borderBrush().color().name());
            for (int c = 0; c < t->columns(); ++c) {
                const QTextTableCellFormat f = t->cellAt(0, c).format().toTableCellFormat();
                if (!f.hasProperty(QTextFormat::TableCellBottomBorder) && !f.hasProperty(QTextFormat::TableCellRightBorder)) continue;
                elenco << QStringLiteral("%1: sotto %2 %3 destra %4 %5 %6")
                              .arg(t->cellAt(0, c).firstCursorPosition().block().text())
                              .arg(f.bottomBorder()).arg(f.bottomBorderBrush().color().name())
                              .arg(f.rightBorder()).arg(int(f.rightBorderStyle())).arg(f.rightBorderBrush().color().name());
            }
        }
        return elenco.join(QLatin1Char('\n')).toStdString();
    };
    IncollaInUnaCella(banco, [this](BancoProva& b, int r, int c) { tabella(b, r, c); });
    const std::string incollate = linee();
    ASSERT_EQ(tabelle(testo->document()->rootFrame()).size(), 3) << incollate;
    EXPECT_NE(incollate.find("Voce: sotto 2 #ff0000"), std::string::npos) << incollate;
    EXPECT_NE(incollate.find("destra 3 2 #0000ff"), std::string::npos) << incollate;
    EXPECT_NE(incollate.find("#00aa00"), std::string::npos) << incollate;
    banco.tasto("VisualWriter1", Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(tabelle(testo->document()->rootFrame()).size(), 1);
    EXPECT_EQ(testo->document()->toPlainText().simplified(), "fuori terza");
    banco.tasto("VisualWriter1", Qt::Key_Y, Qt::ControlModifier);
    for (const char* nome : {"", "foglio.zqw", "foglio.rtf", "foglio.htm"}) {
        SCOPED_TRACE(nome);
        if (*nome) salvaNuovoERiapri(banco, nome);
        EXPECT_EQ(linee(), incollate);
    }
    EXPECT_TRUE(servizi.messaggi.empty()) << banco.ultimoMessaggio().toStdString();
}

// Two tables one after the other pasted into that cell: "Voce" and "Importo" of the first stand whole on one line
// each, as pasted and once saved in each format and opened again, as "fuori" and "terza" beside them do (as they
// do when the first table is pasted alone).
TEST_F(ColonneVuote, DISABLED_DueTabelleIncollateInUnaCellaConLeParoleIntere) {
    ZQWRITE* w = apri();
    ASSERT_NE(w, nullptr);
    BancoProva banco(*w, servizi);
    QTextEdit* testo = w->VisualWriter1();
    IncollaInUnaCella(banco, [this](BancoProva& b, int r, int c) { tabella(b, r, c); },
                      "<table border=\"1\"><tr><td>Voce</td><td>Importo</td></tr></table>"
                      "<table border=\"1\"><tr><td>verde</td></tr></table>");
    for (const char* nome : {"", "foglio.zqw", "foglio.rtf", "foglio.htm"}) {
        SCOPED_TRACE(nome);
        if (*nome) salvaNuovoERiapri(banco, nome);
        for (const char* parola : {"fuori", "terza", "Voce", "Importo", "verde"})
            EXPECT_EQ(testo->document()->find(QString::fromLatin1(parola)).block().layout()->lineCount(), 1) << parola;
    }
}

// A table with empty columns pasted into a notecard comes back as wide as it showed after another card was
// shown and the window closed and opened again.
TEST_F(ColonneVuote, TabellaIncollataInUnaScheda) {
    NOTES2::ultimaSchedaNotes() = 1;
    auto* w = dynamic_cast<NOTES2*>(MostraFinestra(QStringLiteral("NOTES2")));
    ASSERT_NE(w, nullptr);
    w->resize(900, 500);
    BancoProva banco(*w, servizi);
    QTextEdit* box = w->RichTextBox1();
    auto* dati = new QMimeData;
    dati->setHtml(QStringLiteral("<table border=1><tr><td>Nome</td><td>Importo</td><td></td><td></td><td></td><td></td></tr>"
                                 "<tr><td></td><td></td><td></td><td></td><td><table border=1><tr><td>x</td><td></td>"
                                 "</tr></table></td><td></td></tr></table>"));
    QGuiApplication::clipboard()->setMimeData(dati);
    box->setFocus();
    banco.tasto(QStringLiteral("RichTextBox1"), Qt::Key_V, Qt::ControlModifier);
    QCoreApplication::processEvents();
    const auto mostrate = colonne(box);
    ASSERT_EQ(mostrate.size(), 2u);
    w->vaTabPro1()->setCurrentIndex(2);
    w->vaTabPro1()->setCurrentIndex(1);
    EXPECT_TRUE(w->close());
    ChiudiFinestreProva();
    w = dynamic_cast<NOTES2*>(MostraFinestra(QStringLiteral("NOTES2")));
    ASSERT_NE(w, nullptr);
    w->resize(900, 500);
    QCoreApplication::processEvents();
    ASSERT_EQ(w->vaTabPro1()->currentIndex(), 1);
    const auto riaperte = colonne(w->RichTextBox1());
    ASSERT_EQ(riaperte.size(), mostrate.size());
    for (size_t t = 0; t < mostrate.size(); ++t) {
        ASSERT_EQ(riaperte[t].size(), mostrate[t].size());
        for (size_t c = 0; c < mostrate[t].size(); ++c)
            EXPECT_NEAR(riaperte[t][c], mostrate[t][c], 1) << "table " << t << " column " << c;
    }
    EXPECT_TRUE(servizi.messaggi.empty()) << servizi.messaggi.front().testo.toStdString();
}

}  // namespace
}  // namespace plimo::prova
