// Tables with empty columns, made through the word processor's toolbar or opened from ordinary files, saved as
// an own document and as RTF through its buttons and opened again: every column as wide as it showed, the
// empty ones, those of a table within a cell and those of a table left empty included.
#include "scrittura_prova.h"

#include "banco_prova.h"
#include "office/ui/ZQWRITE.h"
#include "office/ui/documento_qt.h"
#include "office/ui/larghezze_tabella.h"

#include <QAbstractTextDocumentLayout>
#include <QComboBox>
#include <QFile>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextFrame>
#include <QTextTable>

#include <numeric>

namespace plimo::prova {
namespace {

class ColonneVuote : public ConScrittura {
protected:
    ZQWRITE* apri() {
        auto* w = dynamic_cast<ZQWRITE*>(MostraFinestra(QStringLiteral("ZQWRITE")));
        EXPECT_NE(w, nullptr);
        if (w) w->resize(1000, 700);
        return w;
    }
    // "Tabella" of the toolbar: the rows and columns chosen, confirmed with Return.
    void tabella(BancoProva& banco, int righe, int colonne) {
        rispondi = [&](QDialog& d) {
            if (d.objectName() != "Write4") return int(QDialog::Rejected);
            d.show();
            BancoProva dialogo(d, servizi);
            dialogo.campo<QComboBox>("Combo1")->setCurrentText(QString::number(righe));
            dialogo.campo<QComboBox>("Combo2")->setCurrentText(QString::number(colonne));
            dialogo.campo("Combo2")->setFocus();
            dialogo.tasto("Combo2", Qt::Key_Return);
            EXPECT_FALSE(d.isVisible()) << "Return confirms the table";
            return d.result();
        };
        banco.premi("CSCmdBtn15");
        rispondi = nullptr;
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
// as they showed, the table within the page's writing width.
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
    comeEra(banco, testo, sulloSchermo, {"vuote.zqw", "vuote.rtf"});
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

}  // namespace
}  // namespace plimo::prova
