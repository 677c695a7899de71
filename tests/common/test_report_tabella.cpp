// The paged table report read back from its document: headings on every page, totals carried forward over
// every page break and closed by the total line, the lines per page of the print settings and never more than
// the paper holds. Laid out with the fixed-pitch measure.
#include "stampanti_prova.h"

#include "archive/sessione.h"
#include "common/report/tabella_report.h"

#include <gtest/gtest.h>

namespace plimo {
namespace {

QString somma(int da, int a) {  // the amounts of rows da..a: row i holds i euro
    return Importo::daCentesimi(qint64(a + da) * (a - da + 1) / 2 * 100).testo();
}

ImpostazioneTabella tabellaProva() {
    ImpostazioneTabella t;
    t.colonne = {ColonnaReport::testo("Voce", 10), ColonnaReport::importi("Importo", 14),
                 ColonnaReport::testo("Nota", 6, AllineamentoColonna::Destra)};
    t.intestazione = [](int pagina) { return QStringList{QStringLiteral("PROVA pag. %1").arg(pagina), "----"}; };
    t.piede = {"===="};
    t.totali = true;
    return t;
}

// A carried total or total line: the label from the left, the amount ending with the amount column.
QString riga(const QString& etichetta, const QString& importo) {
    QString r = importo.rightJustified(24) + QString(6, u' ');
    return r.replace(0, etichetta.size(), etichetta);
}

TEST(TabellaReport, TotaliRiportatiEIntestazioniAlCambioPagina) {
    // 12 lines a page: heading 3, foot 2 (carried total or total, closing rule); "Riporto" from page 2.
    constexpr int kRighe = 12, kPrima = 12 - 3 - 2, kAltre = kPrima - 1;
    struct Caso {
        int righe;
        int pagine;
    };
    const Caso casi[] = {{0, 1},          {kPrima - 1, 1}, {kPrima, 1}, {kPrima + 1, 2},
                         {kPrima + kAltre, 2}, {2 * kPrima + 1, 3}};
    azzeraSessione();
    sessione().stampa.righePerPagina = kRighe;  // the print settings give the lines per page
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.righe);
        DocumentoReport doc(prova::PassoFisso);
        doc.iniziaDocumento();
        TabellaReport t(doc, tabellaProva());
        for (int i = 1; i <= c.righe; ++i) t.riga({QStringLiteral("voce %1").arg(i), Importo::daCentesimi(i * 100), "x"});
        t.chiudi();
        EXPECT_EQ(t.righe(), c.righe);
        ASSERT_EQ(doc.numeroPagine(), c.pagine);

        int ultima = 0;  // last row written so far
        for (int p = 0; p < doc.numeroPagine(); ++p) {
            SCOPED_TRACE(p + 1);
            const QStringList r = doc.righe(p);
            ASSERT_LE(r.size(), kRighe);
            EXPECT_EQ(r.mid(0, 3), QStringList({QStringLiteral("PROVA pag. %1").arg(p + 1), "----", t.titoli()}));
            qsizetype i = 3;
            if (p > 0) {
                EXPECT_EQ(r[i++], riga("Riporto", somma(1, ultima)));
            }
            for (; i < r.size() - 2; ++i) {
                ++ultima;
                EXPECT_EQ(r[i], t.componi({QStringLiteral("voce %1").arg(ultima), Importo::daCentesimi(ultima * 100), "x"}));
            }
            const bool finale = p + 1 == doc.numeroPagine();
            EXPECT_EQ(r[r.size() - 2], riga(finale ? "Totale" : "A riportare", somma(1, ultima)));
            EXPECT_EQ(r.last(), "====");
            if (!finale) {
                EXPECT_EQ(r.size(), kRighe);  // a page is left only when full
            }
        }
        EXPECT_EQ(ultima, c.righe);  // every row once, in order
    }
    azzeraSessione();
}

TEST(TabellaReport, RigheProprieChiuseDopoLaRigaCheSuperaIlConteggio) {
    // Pages as lists: heading 2 lines, 6 lines per page whatever the paper, a rule closing a page that goes on.
    ImpostazioneTabella imp;
    imp.intestazione = [](int pagina) { return QStringList{TestoPagina(pagina), "--"}; };
    imp.piede = {"=="};
    imp.righePerPagina = 6;
    imp.carta = ImpostazioneTabella::Carta::Libera;
    QList<QStringList> pagine;
    TabellaReport t(pagine, imp);
    for (int i = 1; i <= 3; ++i) {  // rows of two lines: the second takes the count to 6, the third past it
        t.linea(QStringLiteral("a%1").arg(i));
        t.linea(QStringLiteral("b%1").arg(i));
        t.saltaSeOltre();
    }
    t.spazioPer(2);  // a block of 2 fits the 4 free lines of page 2
    t.linea("x");
    t.spazioPer(4);  // 4 more do not: a new page, the last one not closed
    t.linea("y");
    t.nuovaPagina(true);
    EXPECT_EQ(pagine, (QList<QStringList>{{"Pag. 1", "--", "a1", "b1", "a2", "b2", "a3", "b3", "=="},
                                          {"Pag. 2", "--", "x"},
                                          {"Pag. 3", "--", "y", "=="},
                                          {"Pag. 4", "--"}}));
    EXPECT_EQ(TestoPagina(12, true), "Pag.  12");
    EXPECT_EQ(TestoPagina(-1, true), "Pag. -1");
}

TEST(TabellaReport, ColonneTestiTagliatiImportiMai) {
    DocumentoReport doc(prova::PassoFisso);
    TabellaReport t(doc, tabellaProva());
    EXPECT_EQ(t.titoli(), "Voce             Importo  Nota");
    EXPECT_EQ(t.componi({"una voce troppo lunga", Importo::daCentesimi(-123456789), "centro"}),
              "una voce t -1.234.567,89centro");
    EXPECT_EQ(t.componi({"", Importo::daCentesimi(Importo::MassimoCentesimi)}).size(), 10 + 20 + 6);
}

TEST(TabellaReport, PaginaMaiPiuLungaDellaCartaETestiDelRiportoScelti) {
    azzeraSessione();
    DocumentoReport doc(prova::PassoFisso);
    doc.iniziaDocumento();
    const int carta = doc.righeRimaste();
    ImpostazioneTabella imp = tabellaProva();
    imp.intestazione = nullptr;
    imp.piede.clear();
    imp.righePerPagina = 1000;  // more than the paper holds
    imp.aRiportare.clear();     // no line at the foot of a page that goes on
    imp.riporto = "Riportato";
    imp.totale = "Totale finale";
    TabellaReport t(doc, imp);
    const int n = 3 * carta;
    for (int i = 1; i <= n; ++i) t.riga({QStringLiteral("voce %1").arg(i), Importo::daCentesimi(i * 100)});
    t.chiudi();
    ASSERT_GT(doc.numeroPagine(), 3);
    int righe = 0;
    for (int p = 0; p < doc.numeroPagine(); ++p) {
        const QStringList r = doc.righe(p);
        EXPECT_LE(r.size(), carta);
        EXPECT_EQ(r[0], t.titoli()) << p;  // no page begun by the paper alone
        if (p > 0) {
            EXPECT_TRUE(r[1].startsWith("Riportato ")) << p;
        }
        for (const QString& l : r) righe += l.startsWith("voce ");
        EXPECT_FALSE(r.join('\n').contains("A riportare"));
    }
    EXPECT_EQ(righe, n);
    EXPECT_EQ(doc.righe(doc.numeroPagine() - 1).last(), riga("Totale finale", somma(1, n)));
}

}  // namespace
}  // namespace plimo
