// What the word processor's own documents and RTF files keep of what the editor shows: tables as wide as they
// are laid out, and the formatting of an e-mail, saved and opened again through the window's buttons.
#include "scrittura_prova.h"

#include "banco_prova.h"
#include "common/ui/registro_finestre.h"
#include "office/stato_scrittura.h"
#include "office/ui/ZQWRITE.h"
#include "office/ui/documento_qt.h"
#include "office/ui/larghezze_tabella.h"
#include "office/ui/stampa_testo.h"
#include "shell/ui/tabella_finestre.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextList>
#include <QTextFrame>
#include <QTextTable>

#include <numeric>
#include <optional>

namespace plimo::prova {
namespace {

class FormatiScrittura : public ConScrittura {
protected:
    ZQWRITE* apri() {
        auto* w = dynamic_cast<ZQWRITE*>(MostraFinestra(QStringLiteral("ZQWRITE")));
        EXPECT_NE(w, nullptr);
        if (w) w->resize(1000, 700);
        return w;
    }
};

// The tables of a document, the outer ones first, each before the tables within it.
QList<QTextTable*> Tabelle(QTextFrame* f) {
    QList<QTextTable*> elenco;
    for (QTextFrame* figlio : f->childFrames()) {
        if (auto* t = qobject_cast<QTextTable*>(figlio)) elenco.append(t);
        elenco += Tabelle(figlio);
    }
    return elenco;
}

// Each column's laid-out width, in whole pixels.
std::vector<int> Colonne(const QTextTable& t) {
    std::vector<int> pixel;
    for (const double l : LarghezzeDisposte(t)) pixel.push_back(qRound(l));
    return pixel;
}

// A table made with "Tabella" (2 rows, 10 columns), its headings typed into its cells, saved as an own document
// and as RTF and opened again: each column as wide as it was on screen, and the page that the preview and the
// print lay out holds all ten columns.
TEST_F(FormatiScrittura, TabellaDellaBarraTornaLargaComeEra) {
    ZQWRITE* w = apri();
    ASSERT_NE(w, nullptr);
    BancoProva banco(*w, servizi);
    QTextEdit* testo = w->VisualWriter1();
    rispondi = [](QDialog& d) {
        if (d.objectName() != "Write4") return int(QDialog::Rejected);
        d.findChild<QComboBox*>("Combo1")->setCurrentText("2");
        d.findChild<QComboBox*>("Combo2")->setCurrentText("10");
        return int(QDialog::Accepted);
    };
    banco.premi("CSCmdBtn15");
    ASSERT_EQ(Tabelle(testo->document()->rootFrame()).size(), 1);
    for (int c = 1; c <= 10; ++c) {
        banco.digita("VisualWriter1", QStringLiteral("Col%1").arg(c));
        banco.tasto("VisualWriter1", Qt::Key_Tab);
    }
    const std::vector<int> sulloSchermo = Colonne(*Tabelle(testo->document()->rootFrame())[0]);
    ASSERT_EQ(sulloSchermo.size(), 10u);
    for (const int l : sulloSchermo) ASSERT_GT(l, 20);

    for (const char* nome : {"tabella.zqw", "tabella.rtf"}) {
        SCOPED_TRACE(nome);
        salvaNuovoERiapri(banco, nome);
        const QList<QTextTable*> tabelle = Tabelle(testo->document()->rootFrame());
        ASSERT_EQ(tabelle.size(), 1);
        EXPECT_EQ(tabelle[0]->cellAt(0, 9).firstCursorPosition().block().text(), "Col10");
        const std::vector<int> riaperte = Colonne(*tabelle[0]);
        ASSERT_EQ(riaperte.size(), sulloSchermo.size());
        for (size_t c = 0; c < riaperte.size(); ++c) EXPECT_NEAR(riaperte[c], sulloSchermo[c], 1) << "column " << c;

        const ImpaginazioneTesto pagina(*testo->document(), w->pagina());
        const QList<QTextTable*> stampate = Tabelle(const_cast<QTextDocument&>(pagina.documento()).rootFrame());
        ASSERT_EQ(stampate.size(), 1);
        const std::vector<double> colonne = LarghezzeDisposte(*stampate[0]);
        const double spazio = (w->pagina().larghezza - w->pagina().sinistro - w->pagina().destro) / TwipPerPixel;
        EXPECT_LE(std::accumulate(colonne.begin(), colonne.end(), 0.0), spazio + 1);
        for (const double l : colonne) EXPECT_GT(l, 20);
    }
    EXPECT_TRUE(servizi.messaggi.empty()) << banco.ultimoMessaggio().toStdString();
}

// How each paragraph and table of `doc` shows, one line each: the size of its first piece's font, its room above
// and below, its indents, whether a rule stands under it; a table's columns and its cells' backgrounds.
QStringList Aspetto(const QTextDocument& doc) {
    QStringList righe;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const QTextBlockFormat f = b.blockFormat();
        const QFont carattere = b.begin().atEnd() ? b.charFormat().font() : b.begin().fragment().charFormat().font();
        const double punti = carattere.pointSizeF() > 0 ? carattere.pointSizeF() : carattere.pixelSize() * 0.75;
        righe << QStringLiteral("%1 %2pt su %3 giu %4 sx %5 dx %6 prima %7%8")
                     .arg(b.text())
                     .arg(punti, 0, 'f', 1)
                     .arg(qRound(f.topMargin()))
                     .arg(qRound(f.bottomMargin()))
                     .arg(qRound(f.leftMargin() + f.indent() * doc.indentWidth()))
                     .arg(qRound(f.rightMargin()))
                     .arg(qRound(f.textIndent()))
                     .arg(f.hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth) ? " riga" : "");
    }
    for (const QTextTable* t : Tabelle(doc.rootFrame())) {
        QString riga = QStringLiteral("tabella");
        for (const int l : Colonne(*t)) riga += QStringLiteral(" %1").arg(l);
        for (int r = 0; r < t->rows(); ++r)
            for (int c = 0; c < t->columns(); ++c) {
                const QTextCharFormat f = t->cellAt(r, c).format();
                if (f.hasProperty(QTextFormat::BackgroundBrush)) riga += QStringLiteral(" %1,%2 %3").arg(r).arg(c).arg(f.background().color().name());
            }
        righe << riga;
    }
    return righe;
}

// An HTML e-mail with a style sheet, opened and saved as an own document and as RTF, then opened again: the
// heading as large as it showed (a step over the document's font, not the 10 points of the body), the grey
// heading cells, the room between paragraphs, the indented paragraph, the rule and the 600-pixel table as they
// showed.
TEST_F(FormatiScrittura, PostaConFoglioDiStileSalvataERiaperta) {
    scriviFile("posta.htm",
               "<html><head><style>body { font-size: 10pt } th { background-color: #cccccc } "
               "p.nota { margin-left: 40px; text-indent: -10px }</style></head><body>"
               "<h2>Conferma d'ordine</h2><p style=\"margin-top: 20px; margin-bottom: 15px\">Gentile cliente,</p>"
               "<p class=\"nota\">la merce parte domani.</p><hr>"
               "<table width=\"600\" border=\"1\"><tr><th>Articolo</th><th>Prezzo</th></tr>"
               "<tr><td>Penne blu</td><td bgcolor=\"#ffff00\">12,50</td></tr></table><p>Cordiali saluti</p></body></html>");
    ZQWRITE* w = apri();
    ASSERT_NE(w, nullptr);
    BancoProva banco(*w, servizi);
    QTextEdit* testo = w->VisualWriter1();
    servizi.fileScelti = {file("posta.htm")};
    banco.premi("CSCmdBtn2");
    const QStringList attese = Aspetto(*testo->document());
    const QString tutto = attese.join(QLatin1Char('\n'));
    // What the e-mail shows, to be kept.
    ASSERT_TRUE(tutto.contains("Gentile cliente, 10.0pt su 20 giu 15")) << tutto.toStdString();
    ASSERT_TRUE(tutto.contains("la merce parte domani. 10.0pt") && tutto.contains("sx 40 dx 0 prima -10")) << tutto.toStdString();
    ASSERT_TRUE(tutto.contains(" riga")) << tutto.toStdString();
    ASSERT_TRUE(tutto.contains("0,0 #cccccc") && tutto.contains("1,1 #ffff00")) << tutto.toStdString();
    const QTextCursor titolo = testo->document()->find("Conferma");
    ASSERT_GT(titolo.charFormat().font().pointSizeF(), 10.5) << "the heading shows larger than the body";
    QTextTable* tabella = Tabelle(testo->document()->rootFrame()).value(0);
    ASSERT_NE(tabella, nullptr);
    const std::vector<int> colonne = Colonne(*tabella);
    EXPECT_NEAR(std::accumulate(colonne.begin(), colonne.end(), 0), 600, 4);

    for (const char* nome : {"posta.zqw", "posta.rtf"}) {
        SCOPED_TRACE(nome);
        salvaNuovoERiapri(banco, nome);
        const QStringList riaperto = Aspetto(*testo->document());
        ASSERT_EQ(riaperto.size(), attese.size()) << riaperto.join('|').toStdString();
        for (int i = 0; i < attese.size(); ++i) {
            if (attese[i].startsWith("tabella")) {
                // Each column within a pixel of what it was.
                const QStringList a = attese[i].split(' '), b = riaperto[i].split(' ');
                ASSERT_EQ(a.size(), b.size()) << riaperto[i].toStdString();
                for (int k = 0; k < a.size(); ++k)
                    if (a[k].toInt() > 0) EXPECT_NEAR(b[k].toInt(), a[k].toInt(), 1) << riaperto[i].toStdString();
                    else EXPECT_EQ(b[k], a[k]);
            } else {
                EXPECT_EQ(riaperto[i], attese[i]);
            }
        }
    }
    EXPECT_TRUE(servizi.messaggi.empty()) << banco.ultimoMessaggio().toStdString();
}

// Lists as a current word processor writes them, opened and saved again: numbers and dots show as lists (their
// marks are no text of the paragraphs), the dots right after the numbers are a list of their own, and what the
// window saves opens as it showed.
TEST_F(FormatiScrittura, ElenchiDiUnAltroProgrammaAperti) {
    scriviFile("elenchi.rtf",
               "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1 Symbol;}}"
               "{\\*\\listtable{\\list{\\listlevel\\levelnfc0{\\leveltext\\'02\\'00.;}{\\levelnumbers\\'01;}}\\listid1}"
               "{\\list{\\listlevel\\levelnfc23{\\leveltext\\'01\\u-3913 ?;}{\\levelnumbers;}}\\listid2}}"
               "{\\*\\listoverridetable{\\listoverride\\listid1\\ls1}{\\listoverride\\listid2\\ls2}}"
               "{\\listtext 1.\\tab}\\pard\\ls1\\li720\\fi-360 Ordine\\par"
               "{\\listtext 2.\\tab}\\pard\\ls1\\li720\\fi-360 Spedizione\\par"
               "{\\listtext\\f1\\'b7\\tab}\\pard\\ls2\\li720\\fi-360 corriere\\par"
               "{\\listtext\\f1\\'b7\\tab}\\pard\\ls2\\li720\\fi-360 posta\\par"
               "\\pard Fine\\par}");
    ZQWRITE* w = apri();
    ASSERT_NE(w, nullptr);
    BancoProva banco(*w, servizi);
    QTextEdit* testo = w->VisualWriter1();
    // Each paragraph: the mark its list shows, its words, and which list it stands in (0 none, then in order).
    const auto righe = [&] {
        QStringList elenco;
        QList<const QTextList*> liste;
        for (QTextBlock b = testo->document()->begin(); b.isValid(); b = b.next()) {
            const QTextList* l = b.textList();
            if (l && !liste.contains(l)) liste.append(l);
            const QString segno = !l ? QString() : l->format().style() == QTextListFormat::ListDisc ? QStringLiteral("punto") : l->itemText(b);
            elenco << QStringLiteral("%1 %2 %3").arg(segno, b.text()).arg(liste.indexOf(l) + 1);
        }
        return elenco;
    };
    servizi.fileScelti = {file("elenchi.rtf")};
    banco.premi("CSCmdBtn2");
    const QStringList attese = {"1. Ordine 1", "2. Spedizione 1", "punto corriere 2", "punto posta 2", " Fine 0", "  0"};
    EXPECT_EQ(righe(), attese);
    for (const char* nome : {"elenchi.zqw", "elenchi2.rtf"}) {
        SCOPED_TRACE(nome);
        salvaNuovoERiapri(banco, nome);
        EXPECT_EQ(righe(), attese);
    }
    EXPECT_TRUE(servizi.messaggi.empty()) << banco.ultimoMessaggio().toStdString();
}

// A table ten tables deep written by hand as word processors write RTF, opened, saved as an own document and
// as RTF and opened again: all ten tables, each column as wide as it showed, the innermost words in place.
TEST_F(FormatiScrittura, DieciTabelleUnaDentroLAltraSalvateERiaperte) {
    QByteArray rtf = "{\\rtf1\\ansi\\pard\\intbl\\itap10 in fondo";
    for (int l = 10; l >= 2; --l)
        rtf += "\\nestcell{\\*\\nesttableprops\\trowd\\cellx" + QByteArray::number(300 * l) +
               "\\nestrow}{\\nonesttables\\par}\\pard\\intbl\\itap" + QByteArray::number(l - 1) + " livello " +
               QByteArray::number(l - 1);
    rtf += "\\cell\\trowd\\cellx9000\\row\\pard fine\\par}";
    scriviFile("profonda.rtf", rtf);
    ZQWRITE* w = apri();
    ASSERT_NE(w, nullptr);
    BancoProva banco(*w, servizi);
    QTextEdit* testo = w->VisualWriter1();
    const auto colonne = [&] {
        std::vector<int> tutte;
        for (const QTextTable* t : Tabelle(testo->document()->rootFrame())) tutte.push_back(Colonne(*t).at(0));
        return tutte;
    };
    servizi.fileScelti = {file("profonda.rtf")};
    banco.premi("CSCmdBtn2");
    const std::vector<int> attese = colonne();
    ASSERT_EQ(attese.size(), 10u) << banco.ultimoMessaggio().toStdString();
    for (const char* nome : {"profonda.zqw", "profonda2.rtf"}) {
        SCOPED_TRACE(nome);
        salvaNuovoERiapri(banco, nome);
        const std::vector<int> riaperte = colonne();
        ASSERT_EQ(riaperte.size(), attese.size()) << banco.ultimoMessaggio().toStdString();
        for (size_t i = 0; i < attese.size(); ++i) EXPECT_NEAR(riaperte[i], attese[i], 1) << "table " << i;
        QTextCursor fondo = testo->document()->find("in fondo");
        ASSERT_FALSE(fondo.isNull());
        EXPECT_EQ(fondo.currentTable(), Tabelle(testo->document()->rootFrame()).last());
    }
    EXPECT_TRUE(servizi.messaggi.empty()) << banco.ultimoMessaggio().toStdString();
}

// What an own document or RTF cannot keep of an e-mail, its links and a paragraph's background, is asked about
// before the save, naming them: "No" writes nothing; "Yes" writes the words of the links. HTML keeps them and
// asks nothing; a document without them asks nothing.
TEST_F(FormatiScrittura, CollegamentiChiestiPrimaDiSalvare) {
    ZQWRITE* w = apri();
    ASSERT_NE(w, nullptr);
    BancoProva banco(*w, servizi);
    QTextEdit* testo = w->VisualWriter1();
    const QString conCollegamenti = QStringLiteral(
        "<p>Scarichi la <a href=\"https://esempio.it/f/1\">fattura</a> e il "
        "<a href=\"https://esempio.it/f/2\">listino <b>nuovo</b></a></p>");
    const QString collegamenti = QStringLiteral("Il file non conterrà 2 collegamenti (ne resta il testo).\n\rVuoi salvare?");
    const struct {
        const char* nome;
        QString html;
        std::optional<int> risposta;  // none: no question
        QString domanda;
        bool scritto;
    } casi[] = {{"posta.zqw", conCollegamenti, 7, collegamenti, false},
                {"posta.rtf", conCollegamenti, 6, collegamenti, true},
                {"posta.htm", conCollegamenti, {}, {}, true},
                {"semplice.zqw", QStringLiteral("<p>Grazie</p>"), {}, {}, true},
                {"urgente.rtf", QStringLiteral("<p style=\"background-color:#ffff00\">Urgente</p><p>Grazie</p>"), 7,
                 QStringLiteral("Il file non conterrà lo sfondo del paragrafo.\n\rVuoi salvare?"), false}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        testo->setHtml(c.html);
        servizi.messaggi.clear();
        servizi.risposte.clear();
        if (c.risposta) servizi.risposte = {*c.risposta};
        servizi.fileScelti = {file(c.nome)};
        banco.premi("CSCmdBtn3");
        if (c.risposta) {
            ASSERT_EQ(servizi.messaggi.size(), 1u);
            EXPECT_EQ(servizi.messaggi[0].testo, c.domanda);
        } else {
            EXPECT_TRUE(servizi.messaggi.empty()) << banco.ultimoMessaggio().toStdString();
        }
        EXPECT_EQ(QFile::exists(file(c.nome)), c.scritto);
    }
    // "Vuoi salvare?" closed without an answer (Esc) keeps the text; No drops it for the new one.
    servizi.risposte = {0};
    banco.premi("CSCmdBtn1");
    EXPECT_TRUE(testo->toPlainText().startsWith("Urgente")) << testo->toPlainText().toStdString();
    servizi.risposte = {7};
    banco.premi("CSCmdBtn1");
    servizi.fileScelti = {file("posta.rtf")};
    banco.premi("CSCmdBtn2");
    EXPECT_TRUE(testo->toPlainText().startsWith("Scarichi la fattura e il listino nuovo")) << testo->toPlainText().toStdString();
}

}  // namespace
}  // namespace plimo::prova
