// The report document read back as text and positions: lines flowing over pages within the margins, the page
// set-up, placed text and pictures, rich-text blocks split between their lines, and the set-up of a text
// report from the print settings. Laid out with the fixed-pitch measure, so no font is needed.
#include "stampanti_prova.h"

#include "archive/sessione.h"
#include "common/report/documento_report.h"

#include <gtest/gtest.h>

#include <cmath>

namespace plimo {
namespace {

constexpr double kEps = 1e-6;

QStringList numerate(int n, const QString& prefisso = QStringLiteral("riga ")) {
    QStringList righe;
    for (int i = 1; i <= n; ++i) righe << prefisso + QString::number(i);
    return righe;
}

QStringList tutteLeRighe(const DocumentoReport& doc) {
    QStringList righe;
    for (int i = 0; i < doc.numeroPagine(); ++i) righe << doc.righe(i);
    return righe;
}

TEST(DocumentoReport, MillimetriReadsTheSettingsForm) {
    struct Caso {
        QString testo;
        bool valido;
        double mm;
    };
    const Caso casi[] = {
        {"15mm", true, 15},    {" 7 MM ", true, 7},   {"0mm", true, 0},   {"20", true, 20},
        {"1,5cm", true, 15},   {"1in", true, 25.4},   {"72pt", true, 25.4}, {"2.5mm", true, 2.5},
        {"", false, 0},        {"mm", false, 0},      {"15 cm mm", false, 0}, {"quindici", false, 0},
    };
    for (const Caso& c : casi) {
        bool ok = !c.valido;
        EXPECT_NEAR(Millimetri(c.testo, &ok), c.mm, kEps) << c.testo.toStdString();
        EXPECT_EQ(ok, c.valido) << c.testo.toStdString();
    }
}

TEST(DocumentoReport, LinesFlowOverPagesWithinTheMargins) {
    DocumentoReport doc(prova::PassoFisso);
    doc.impostaMargini(20, 15);
    doc.iniziaDocumento();
    doc.impostaCarattere(QStringLiteral("Courier New"), 10);
    const QStringList scritte = numerate(200);
    for (const QString& r : scritte) doc.riga(r);
    doc.fineDocumento();

    ASSERT_GT(doc.numeroPagine(), 2);
    EXPECT_EQ(tutteLeRighe(doc), scritte);  // nothing lost, nothing repeated, in order
    const double h = prova::PassoFisso.interlinea(doc.carattere());
    for (int p = 0; p < doc.numeroPagine(); ++p) {
        const auto& elementi = doc.pagine()[p].elementi;
        ASSERT_FALSE(elementi.isEmpty());
        EXPECT_NEAR(elementi.first().y, 15, kEps) << "page " << p;
        for (const ElementoReport& e : elementi) {
            EXPECT_NEAR(e.x, 20, kEps);
            EXPECT_LE(e.y + e.altezza, kAltezzaA4 - 10 + kEps);
        }
        // Every page but the last is full: one more line would have crossed the bottom margin.
        if (p + 1 < doc.numeroPagine()) {
            EXPECT_GT(elementi.last().y + 2 * h, kAltezzaA4 - 10);
        }
    }
}

TEST(DocumentoReport, NewPagesAndPageSetUp) {
    DocumentoReport doc(prova::PassoFisso);
    doc.iniziaDocumento();
    // Nothing written yet: the new set-up applies to page 1 at once.
    doc.impostaMargini(30, 40);
    doc.impostaOrientamento(1);
    doc.riga(QStringLiteral("uno"));
    doc.riga();  // an empty line
    doc.riga(QStringLiteral("tre"));
    // Written on: the change waits for the next page.
    doc.impostaMargini(5, 6);
    doc.impostaOrientamento(0);
    doc.riga(QStringLiteral("quattro"));
    doc.nuovaPagina();
    doc.riga(QStringLiteral("cinque"));
    doc.nuovaPagina();
    doc.nuovaPagina();  // a new page on an empty one still adds a page
    doc.fineDocumento();

    ASSERT_EQ(doc.numeroPagine(), 4);
    const PaginaReport& prima = doc.pagine()[0];
    EXPECT_EQ(prima.larghezza, kAltezzaA4);
    EXPECT_EQ(prima.altezza, kLarghezzaA4);
    EXPECT_EQ(doc.righe(0), (QStringList{"uno", "", "tre", "quattro"}));
    const double h = prova::PassoFisso.interlinea(doc.carattere());
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(prima.elementi[i].x, 30, kEps);
        EXPECT_NEAR(prima.elementi[i].y, 40 + i * h, kEps);
    }
    const PaginaReport& seconda = doc.pagine()[1];
    EXPECT_EQ(seconda.larghezza, kLarghezzaA4);
    ASSERT_EQ(seconda.elementi.size(), 1);
    EXPECT_NEAR(seconda.elementi[0].x, 5, kEps);
    EXPECT_NEAR(seconda.elementi[0].y, 6, kEps);
    EXPECT_TRUE(doc.pagine()[2].elementi.isEmpty());
    EXPECT_TRUE(doc.pagine()[3].elementi.isEmpty());
}

TEST(DocumentoReport, LandscapePagesHoldFewerLines) {
    auto righePrimaPagina = [](int orientamento) {
        DocumentoReport doc(prova::PassoFisso);
        doc.impostaOrientamento(orientamento);
        doc.iniziaDocumento();
        for (const QString& r : numerate(100)) doc.riga(r);
        return doc.righe(0).size();
    };
    const auto verticale = righePrimaPagina(0), orizzontale = righePrimaPagina(1);
    // (297 - 25) and (210 - 25) millimetres of lines 4 mm high.
    EXPECT_EQ(verticale, 68);
    EXPECT_EQ(orizzontale, 46);
}

TEST(DocumentoReport, FontAndBoldReachTheLinesWrittenAfter) {
    DocumentoReport doc(prova::PassoFisso);
    doc.iniziaDocumento();
    doc.impostaCarattere(QStringLiteral("COURIER NEW"), 9);
    doc.impostaGrassetto(true);
    doc.riga(QStringLiteral("Data: 14/12/2026"));
    doc.impostaGrassetto(false);
    doc.impostaCarattere(QString(), 0);  // no name, no size: the font in force stays
    doc.riga(QStringLiteral("corpo"));
    const auto& e = doc.pagine()[0].elementi;
    ASSERT_EQ(e.size(), 2);
    EXPECT_EQ(e[0].carattere, (Carattere{"COURIER NEW", 9, true}));
    EXPECT_EQ(e[1].carattere, (Carattere{"COURIER NEW", 9, false}));
    EXPECT_NEAR(e[1].y - e[0].y, 9 * 1.133 * 25.4 / 72, kEps);
}

TEST(DocumentoReport, BoxesAndLinesAreReadBackAndLeaveTheTextsAlone) {
    DocumentoReport doc(prova::PassoFisso);
    doc.iniziaDocumento();
    doc.testoIn(47, 20, QStringLiteral("RSSMRA"));
    doc.riquadro(46.5, 19.3, 12, 4.8);
    doc.linea(50, 22, 50, 24.1);
    doc.riquadro(10, 10, -3, 2);  // a negative size is no size
    ASSERT_EQ(doc.numeroPagine(), 1);
    EXPECT_EQ(doc.righe(0), QStringList{"RSSMRA"});
    const auto& e = doc.pagine()[0].elementi;
    ASSERT_EQ(e.size(), 4);
    EXPECT_EQ(e[1].tipo, ElementoReport::Tipo::Riquadro);
    EXPECT_NEAR(e[1].x, 46.5, kEps);
    EXPECT_NEAR(e[1].larghezza, 12, kEps);
    EXPECT_EQ(e[2].tipo, ElementoReport::Tipo::Linea);
    EXPECT_NEAR(e[2].x + e[2].larghezza, 50, kEps);
    EXPECT_NEAR(e[2].y + e[2].altezza, 24.1, kEps);
    EXPECT_EQ(e[3].larghezza, 0);
}

TEST(DocumentoReport, PlacedTextAndPicturesStayWhereTheyArePut) {
    DocumentoReport doc(prova::PassoFisso);
    doc.iniziaDocumento();
    doc.impostaMargini(0, 0, 0, 0);
    doc.immagineInScala(QStringLiteral(":/modello.png"), 0, 0, 77);
    doc.immagine(QStringLiteral("/tmp/logo.png"), 10, 20, 30, 15);
    doc.testoIn(113, 290, QStringLiteral("X"));
    doc.testoIn(47, 20, QStringLiteral("RSSMRA"));
    ASSERT_EQ(doc.numeroPagine(), 1);  // placed near the bottom, yet no new page
    EXPECT_EQ(doc.righe(0), (QStringList{"RSSMRA", "X"}));
    const auto& e = doc.pagine()[0].elementi;
    EXPECT_EQ(e[0].tipo, ElementoReport::Tipo::Immagine);
    EXPECT_NEAR(e[0].scala, 0.77, kEps);
    EXPECT_EQ(e[0].larghezza, 0);
    EXPECT_EQ(e[1].larghezza, 30);
    EXPECT_EQ(e[1].altezza, 15);
    EXPECT_NEAR(e[2].x, 113, kEps);
    EXPECT_NEAR(e[2].y, 290, kEps);
    // An ordinary line follows the last placed text, at the left margin.
    doc.riga(QStringLiteral("dopo"));
    EXPECT_NEAR(doc.pagine()[0].elementi.last().x, 0, kEps);
    EXPECT_NEAR(doc.pagine()[0].elementi.last().y, 20 + prova::PassoFisso.interlinea(doc.carattere()), kEps);
}

TEST(DocumentoReport, RichBlockFlowsOverPagesBetweenItsLines) {
    DocumentoReport doc(prova::PassoFisso);
    doc.iniziaDocumento();
    for (const QString& r : numerate(60)) doc.riga(r);
    const double h = prova::PassoFisso.interlinea(doc.carattere());
    const double inizio = doc.pagine()[0].elementi.last().y + h;
    // 150 paragraphs of one line each and one of three lines (185 mm wide hold 87 characters).
    QStringList paragrafi = numerate(150, QStringLiteral("paragrafo "));
    paragrafi << QString(200, u'x');
    const QString testo = paragrafi.join(u'\n');
    doc.testoRicco(testo);
    doc.riga(QStringLiteral("fine"));

    QList<const ElementoReport*> fette;
    for (int p = 0; p < doc.numeroPagine(); ++p)
        for (const ElementoReport& e : doc.pagine()[p].elementi)
            if (e.tipo == ElementoReport::Tipo::TestoRicco) fette << &e;
    ASSERT_EQ(fette.size(), 4);  // 8 lines, two full pages of 68, 9 lines
    EXPECT_NEAR(fette[0]->y, inizio, kEps);
    EXPECT_NEAR(fette[1]->y, 15, kEps);
    double totale = 0;
    for (const ElementoReport* f : fette) {
        EXPECT_EQ(f->testo, testo);
        EXPECT_NEAR(f->scostamento, totale, kEps);  // each slice goes on where the previous one stopped
        const double righe = f->altezza / h;
        EXPECT_NEAR(righe, std::round(righe), 1e-6);  // never a line cut in two
        EXPECT_LE(f->y + f->altezza, kAltezzaA4 - 10 + kEps);
        EXPECT_NEAR(f->larghezza, kLarghezzaA4 - 25, kEps);
        totale += f->altezza;
    }
    EXPECT_NEAR(totale, 153 * h, kEps);
    EXPECT_EQ(doc.righe(doc.numeroPagine() - 1).last(), QStringLiteral("fine"));
    const ElementoReport& fine = doc.pagine().last().elementi.last();
    EXPECT_NEAR(fine.y, fette.last()->y + fette.last()->altezza, kEps);
}

TEST(DocumentoReport, WritingStartsTheDocumentAndStartingEmptiesIt) {
    DocumentoReport doc(prova::PassoFisso);
    EXPECT_EQ(doc.numeroPagine(), 0);
    doc.riga(QStringLiteral("senza inizio"));
    EXPECT_EQ(doc.righe(0), QStringList{"senza inizio"});
    EXPECT_FALSE(doc.concluso());
    doc.fineDocumento();
    EXPECT_TRUE(doc.concluso());
    doc.iniziaDocumento();
    EXPECT_EQ(doc.numeroPagine(), 1);
    EXPECT_TRUE(doc.righe(0).isEmpty());
    EXPECT_FALSE(doc.concluso());
}

TEST(DocumentoReport, PreparaReportTakesThePrintSettings) {
    azzeraSessione();
    Sessione& s = sessione();
    s.stampa.margineSinistro = QStringLiteral("22mm");
    s.stampa.margineAlto = QStringLiteral("12mm");
    s.stampa.carattereStampa = QStringLiteral("Courier New");
    s.stampa.dimensioneCarattere = 9;
    s.param.r.orientamentoStampa = 1;
    DocumentoReport doc(prova::PassoFisso);
    doc.impostaGrassetto(false);
    PreparaReport(doc);
    doc.riga(QStringLiteral("intestazione"));
    azzeraSessione();

    const PaginaReport& p = doc.pagine()[0];
    EXPECT_EQ(p.larghezza, kAltezzaA4);
    EXPECT_NEAR(p.elementi[0].x, 22, kEps);
    EXPECT_NEAR(p.elementi[0].y, 12, kEps);
    EXPECT_EQ(p.elementi[0].carattere, (Carattere{"Courier New", 9, false}));
}

}  // namespace
}  // namespace plimo
