// A letter written by another word processor, as those write RTF: a font table whose document font (\deff) is
// not the first, text that names no font, an empty paragraph right before a table. PlimoWrite shows and types in
// the letter's own font and saves it back as the document's font (.rtf and .htm); the empty line keeps its
// height on screen, in the files saved and on paper, where a table PlimoWrite makes at the start of a text shows
// none, as before.
#include "scrittura_prova.h"

#include "pdf_prova.h"
#include "stampanti_prova.h"
#include "office/rtf.h"
#include "office/ui/ZQWRITE.h"
#include "office/ui/stampa_testo.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFontMetricsF>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <optional>

namespace plimo::prova {
namespace {

// The letter: "Gentile cliente," then, with `rigaVuota`, an empty paragraph, then a table "Uno" | "Due" and an
// empty last paragraph; text in the document's font `carattere` (f1), the table's first font (f0) never used.
QByteArray Lettera(const QByteArray& carattere, bool rigaVuota) {
    QByteArray r = "{\\rtf1\\ansi\\ansicpg1252\\deff1{\\fonttbl{\\f0\\fswiss DejaVu Sans;}{\\f1\\fswiss " + carattere +
                   ";}}\n\\pard\\plain\\fs24 Gentile cliente,\\par\n";
    if (rigaVuota) r += "\\pard\\plain\\fs24\\par ";
    r += "\\trowd\\cellx3000\\cellx6000\\pard\\intbl\\plain\\fs24 Uno\\cell\\pard\\intbl\\plain\\fs24 Due\\cell\\row\n"
         "\\pard\\plain\\fs24\\par}";
    return r;
}

// The family the text at the caret of `c` takes (an empty paragraph's included).
QString FamigliaAlCursore(const QTextCursor& c) {
    const QStringList f = c.charFormat().fontFamilies().toStringList();
    return f.isEmpty() ? c.document()->defaultFont().family() : f.first();
}

QByteArray Contenuto(const QString& percorso) {
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The first table of the text.
QTextTable* PrimaTabella(const QTextDocument& doc) {
    for (QTextFrame* f : doc.rootFrame()->childFrames())
        if (auto* t = qobject_cast<QTextTable*>(f)) return t;
    return nullptr;
}

// How far below the end of the text's first paragraph its first table starts, as laid out.
double DistanzaDellaTabella(QTextDocument& doc) {
    QTextTable* t = PrimaTabella(doc);
    if (!t) return -1;
    QAbstractTextDocumentLayout& disposizione = *doc.documentLayout();
    return disposizione.frameBoundingRect(t).top() - disposizione.blockBoundingRect(doc.begin()).bottom();
}

class LetteraDiAltriProgrammi : public ConScrittura {
protected:
    void TearDown() override {
        ZQWRITE::impostaSceltaStampa({});
        ConScrittura::TearDown();
    }
    void apriFile(BancoProva& banco, const QString& nome) {
        servizi.fileScelti = {file(nome)};
        banco.premi(QStringLiteral("CSCmdBtn2"));
    }
    void salvaCome(BancoProva& banco, const QString& nome) {
        servizi.fileScelti = {file(nome)};
        banco.premi(QStringLiteral("CSCmdBtn3"));
    }
    // "Stampa", every page, with no printer installed: into the PDF file `nome`.
    QString stampa(BancoProva& banco, const QString& nome) {
        StampantiProva nessuna{QString()};
        ZQWRITE::impostaSceltaStampa([](int pagine, SceltaStampa& s) {
            s.ultima = pagine;
            return true;
        });
        servizi.fileScelti = {file(nome)};
        banco.premi(QStringLiteral("CSCmdBtn4"));
        return file(nome);
    }
};

// The letter's font, installed or not, is the document's: the empty line before the table and the last one take
// it, so does what is typed there, and "Salva" writes it back as the document's font, never the editor's.
// "Nuovo testo" gives the editor's back; the .htm saved opens again in the letter's font.
TEST_F(LetteraDiAltriProgrammi, IlCarattereDelDocumentoEQuelloDelFile) {
    ZQWRITE* w = apri();
    ASSERT_NE(w, nullptr);
    BancoProva banco(*w, servizi);
    QTextEdit* testo = w->VisualWriter1();
    QTextDocument& doc = *testo->document();
    const QString propria = doc.defaultFont().family();
    for (const char* nome : {"Liberation Sans", "Calibri"}) {
        const QString carattere = QString::fromLatin1(nome);
        SCOPED_TRACE(nome);
        // Files of their own for each font: "Salva" over an existing one would ask first.
        const QString rtfSalvato = carattere + QStringLiteral(".rtf"), htmSalvato = carattere + QStringLiteral(".htm");
        ASSERT_NE(propria, carattere);
        banco.premi(QStringLiteral("CSCmdBtn1"));
        scriviFile(QStringLiteral("lettera.rtf"), Lettera(nome, true));
        apriFile(banco, QStringLiteral("lettera.rtf"));
        ASSERT_EQ(testo->toPlainText().left(16), "Gentile cliente,");
        EXPECT_EQ(doc.defaultFont().family(), carattere);
        EXPECT_EQ(FamigliaAlCursore(QTextCursor(doc.findBlockByNumber(1))), carattere) << "the empty line";

        // Typed on the empty line before the table and on the last one.
        testo->setFocus();
        banco.tasto(QStringLiteral("VisualWriter1"), Qt::Key_Home, Qt::ControlModifier);
        banco.tasto(QStringLiteral("VisualWriter1"), Qt::Key_Down);
        banco.digita(QStringLiteral("VisualWriter1"), QStringLiteral("Oggetto"));
        ASSERT_EQ(doc.findBlockByNumber(1).text(), "Oggetto");
        banco.tasto(QStringLiteral("VisualWriter1"), Qt::Key_End, Qt::ControlModifier);
        banco.digita(QStringLiteral("VisualWriter1"), QStringLiteral("Saluti"));
        ASSERT_EQ(doc.lastBlock().text(), "Saluti");
        for (const QString& parola : {QStringLiteral("Oggetto"), QStringLiteral("Saluti")}) {
            QTextCursor c = doc.find(parola);
            EXPECT_EQ(FamigliaAlCursore(c), carattere) << parola.toStdString();
        }

        salvaCome(banco, rtfSalvato);
        const QByteArray rtf = Contenuto(file(rtfSalvato));
        EXPECT_TRUE(rtf.contains("\\deff0")) << rtf.constData();
        EXPECT_TRUE(rtf.contains("{\\f0\\fnil " + QByteArray(nome) + ";}")) << rtf.constData();
        EXPECT_FALSE(rtf.contains(propria.toLatin1())) << "a font the letter never named: " << rtf.constData();
        DocumentoTesto letto;
        ASSERT_TRUE(LeggiRtf(rtf, letto));
        EXPECT_EQ(letto.carattere, carattere);

        salvaCome(banco, htmSalvato);
        const QByteArray htm = Contenuto(file(htmSalvato));
        EXPECT_TRUE(htm.contains("font-family:'" + QByteArray(nome) + "'")) << htm.constData();
        EXPECT_FALSE(htm.contains(propria.toLatin1())) << htm.constData();

        banco.premi(QStringLiteral("CSCmdBtn1"));
        EXPECT_EQ(doc.defaultFont().family(), propria) << "\"Nuovo testo\" writes in the editor's font again";
        banco.digita(QStringLiteral("VisualWriter1"), QStringLiteral("nuovo"));
        EXPECT_EQ(FamigliaAlCursore(doc.find(QStringLiteral("nuovo"))), propria);
        banco.rispondi({7}).premi(QStringLiteral("CSCmdBtn1"));

        apriFile(banco, htmSalvato);
        EXPECT_EQ(doc.defaultFont().family(), carattere);
        EXPECT_EQ(FamigliaAlCursore(doc.find(QStringLiteral("Oggetto"))), carattere);
    }
}

// An empty paragraph right before a table is a line of the letter: on screen, once saved and opened again, and on
// paper, the table stands a line lower than in the same letter without it. A table "Tabella" puts at the start of
// a new text keeps no line above it, saved and opened again too.
TEST_F(LetteraDiAltriProgrammi, LaRigaVuotaPrimaDellaTabella) {
    ZQWRITE* w = apri();
    ASSERT_NE(w, nullptr);
    BancoProva banco(*w, servizi);
    QTextDocument& doc = *w->VisualWriter1()->document();
    const double riga = QFontMetricsF(doc.defaultFont()).height();
    double distanze[2] = {};
    std::optional<QRectF> parole[2][2];  // "Gentile" and "Uno" as printed, without and with the empty line
    for (const bool vuota : {false, true}) {
        SCOPED_TRACE(vuota ? "with the empty line" : "without");
        const QString nome = vuota ? QStringLiteral("con.rtf") : QStringLiteral("senza.rtf");
        scriviFile(nome, Lettera("Liberation Sans", vuota));
        apriFile(banco, nome);
        distanze[vuota] = DistanzaDellaTabella(doc);
        const QString copia = vuota ? QStringLiteral("con.zqw") : QStringLiteral("senza.zqw");
        salvaCome(banco, copia);
        banco.premi(QStringLiteral("CSCmdBtn1"));
        apriFile(banco, copia);
        EXPECT_NEAR(DistanzaDellaTabella(doc), distanze[vuota], 0.5) << "saved and opened again";
        const auto stampate = ParoleDelPdf(stampa(banco, vuota ? QStringLiteral("con.pdf") : QStringLiteral("senza.pdf")));
        for (int i = 0; i < 2; ++i) {
            const auto p = stampate.find(i == 0 ? QStringLiteral("Gentile") : QStringLiteral("Uno"));
            if (p != stampate.end()) parole[vuota][i] = p->second;
        }
    }
    EXPECT_LT(distanze[false], riga / 2);
    EXPECT_NEAR(distanze[true] - distanze[false], riga, riga / 4) << "one line more";
    if (LettorePdfPresente()) {
        ASSERT_TRUE(parole[0][0] && parole[0][1] && parole[1][0] && parole[1][1]);
        const double senza = parole[0][1]->top() - parole[0][0]->top(), con = parole[1][1]->top() - parole[1][0]->top();
        EXPECT_GT(con - senza, parole[1][0]->height() * 0.8) << "the empty line printed: " << senza << " " << con;
    }

    // The neighbour: a table made at the start of a new text has nothing above it, before and after a save.
    banco.premi(QStringLiteral("CSCmdBtn1"));
    tabella(banco, 2, 2);
    ASSERT_NE(PrimaTabella(doc), nullptr);
    const double sopra = doc.documentLayout()->frameBoundingRect(PrimaTabella(doc)).top();
    EXPECT_LT(sopra, riga / 2);
    for (const QString& nome : {QStringLiteral("tabella.rtf"), QStringLiteral("tabella.zqw")}) {
        salvaCome(banco, nome);
        banco.premi(QStringLiteral("CSCmdBtn1"));
        apriFile(banco, nome);
        ASSERT_NE(PrimaTabella(doc), nullptr) << nome.toStdString();
        EXPECT_NEAR(doc.documentLayout()->frameBoundingRect(PrimaTabella(doc)).top(), sopra, 0.5) << nome.toStdString();
    }
}

}  // namespace
}  // namespace plimo::prova
