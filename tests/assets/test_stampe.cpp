/*
 * Checks the reports about assets: the yearly summary, the asset list on paper and in a sheet, and
 * the card of one asset. The fixture tests first register assets, run the depreciation or rewrite
 * a stored record, and then ask for the report, so they cover the path from the archive to the
 * finished text. The plain tests build their data in memory and look at paging and rounding alone.
 * Expected lines include their padding, since column positions are part of the result.
 */
#include "beni_prova.h"

#include "archive/record_manager.h"
#include "assets/ammortamento.h"
#include "assets/stampe_beni.h"
#include "common/foglio/foglio_dati.h"
#include "common/report/documento_report.h"

namespace plimo::prova {
namespace {

using StampeBeni = ConBeni;

TEST_F(StampeBeni, RiepilogoPrimaEDopoLAmmortamento) {
    registra(bene("Furgone"));
    DatiBene moto = bene("Moto", 100000, 50);
    moto.categoria = "AUTO";
    moto.classe = "B";
    registra(moto);
    const QString trattini = QString(31, u' ') + QString(14, u'-');
    struct Caso {
        Raggruppamento gruppo;
        bool soloRegistrati;
        QStringList righe;
    };
    // A summary line is a label padded to 31 characters and an amount right-aligned in 14, so the
    // dashes of trattini fall under the amounts only.
    const auto linea = [](const QString& etichetta, const QString& importo) {
        return etichetta.leftJustified(31) + importo.rightJustified(14);
    };
    // Before the depreciation the planned quotas already count, 2.000,00 for Furgone and 250,00
    // for Moto, while the recorded ones give zero. The same query for recorded rows gives 2.250,00
    // once ammortizza has run.
    const Caso prima[] = {
        {Raggruppamento::Generale, false, {linea("Totale:", "2.250,00")}},
        {Raggruppamento::Generale, true, {linea("Totale:", "0,00")}},
        {Raggruppamento::Categoria, false, {linea("Auto", "2.250,00"), trattini, linea("Totale", "2.250,00")}},
        {Raggruppamento::Classe, false,
         {linea("A", "2.000,00"), linea("B", "250,00"), trattini, linea("Totale", "2.250,00")}},
    };
    const auto riepilogo = [](Raggruppamento gruppo, bool soloRegistrati) {
        QStringList righe;
        EXPECT_FALSE(RiepilogoAmmortamenti(2024, gruppo, soloRegistrati, righe));
        return righe;
    };
    for (const Caso& c : prima) EXPECT_EQ(riepilogo(c.gruppo, c.soloRegistrati), c.righe);
    ASSERT_EQ(ammortizza({2024, "", "", false}), 2);
    EXPECT_EQ(riepilogo(Raggruppamento::Generale, true), QStringList{linea("Totale:", "2.250,00")});

    DocumentoReport doc;
    StampaRiepilogo(doc, "2024", {linea("Totale:", "2.250,00")});
    EXPECT_EQ(doc.righe(0).first(), "Ammortamento anno: 2024");

    // A walk stopped by an error gives no totals.
    QStringList righe;
    SimulaGuastoArchivio(3);
    EXPECT_TRUE(RiepilogoAmmortamenti(2024, Raggruppamento::Generale, false, righe));
    SimulaGuastoArchivio(0);
    EXPECT_TRUE(righe.isEmpty());
}

TEST_F(StampeBeni, ElencoStampatoENelFoglio) {
    registra(bene("Furgone"));
    ASSERT_EQ(ammortizza({2024, "", "", false}), 1);
    std::vector<VoceElenco> elenco;
    ASSERT_EQ(ElencoBeni({}, elenco).tipo, EsitoReport::Tipo::Pronto);
    const auto* voci = &elenco;
    ASSERT_EQ(voci->size(), 1u);
    DocumentoReport doc;
    StampaElenco(doc, *voci, {}, "Rossi spa", 60);
    const QStringList righe = doc.righe(0);
    // Five heading lines, one asset and two closing lines make 8.
    ASSERT_EQ(righe.size(), 8);
    EXPECT_EQ(righe[0], QString(88, QChar(0x00AF)));
    EXPECT_EQ(righe[4], "Descrizione                    Da ammortizz.  Già ammortizz. Residuo da amm.");
    EXPECT_EQ(righe[5], "Furgone" + QString(23, u' ') + "     20.000,00        2.000,00       18.000,00");
    EXPECT_EQ(righe[7], QString(30, u' ') + "     20.000,00        2.000,00       18.000,00");

    FoglioDati foglio;
    ScriviElencoFoglio(foglio, *voci, false);
    // Assets start at row 4 of the sheet, so a single one puts the total in row 5, summing column
    // D. An empty list has nothing to sum: row 4 then holds a plain 0 and no formula.
    EXPECT_EQ(foglio.formula(5, 4), "SUM(D4)");
    EXPECT_EQ(foglio.testo(4, 6), "18000");
    FoglioDati vuoto;
    ScriviElencoFoglio(vuoto, {}, false);
    EXPECT_EQ(vuoto.formula(4, 4), "");
    EXPECT_EQ(vuoto.testo(4, 4), "0");
}

// The list adds each asset's totals as the plan keeps them, unrounded, and shows each figure to the cent.
TEST_F(StampeBeni, LElencoSommaITotaliNonArrotondati) {
    const QString nome = registra(bene("Tornio"));
    ASSERT_FALSE(ApriBA());
    auto& ba = sessione().ba;
    ASSERT_EQ(ba.trova(0, nome), 0);
    // The record found is in r, while the changes go into r2 for put, so the whole record is
    // copied first; otherwise the fields not set here would not keep their values.
    ba.r2 = ba.r;
    // ultimaRiga is the index of the last row, hence the inclusive bound. Clearing all totals
    // leaves just the two set below: the first is recorded, the second makes up the residual of
    // 234,5623.
    for (int i = 0; i <= ba.r2.ultimaRiga; ++i) ba.r2.pianoQuotaTotale[i] = 0;
    ba.r2.pianoQuotaTotale[0] = 1000.0026;
    ba.r2.pianoRegistrato[0] = 1;
    ba.r2.pianoQuotaTotale[1] = 234.5623;
    ASSERT_EQ(ba.put(nome, PutRiscrivi), 0);
    ChiudiBA();
    std::vector<VoceElenco> voci;
    ASSERT_EQ(ElencoBeni({}, voci).tipo, EsitoReport::Tipo::Pronto);
    ASSERT_EQ(voci.size(), 1u);
    EXPECT_EQ(voci[0].pianificato.testo(), "1.234,56");  // 1234,5649: a ten-thousandth more shows 1.234,57
    EXPECT_EQ(voci[0].registrato.testo(), "1.000,00");
    EXPECT_EQ(voci[0].residuo.testo(), "234,56");
}

// Plan totals whose sum passes what a record keeps to the cent are refused by the summary and the list, never
// printed wrapped or cut; one of them alone is summed.
TEST_F(StampeBeni, TotaliOltreIlMassimoRifiutati) {
    // The assets add up across the passes: after Primo the archive holds one quota of 6.000
    // billion, after Secondo two, and their 12.000 billion is over the limit.
    for (const char* nome : {"Primo", "Secondo"}) {
        const QString registrato = registra(bene(nome));
        ASSERT_FALSE(ApriBA());
        auto& ba = sessione().ba;
        ASSERT_EQ(ba.trova(0, registrato), 0);
        ba.r2 = ba.r;
        ba.r2.pianoQuotaTotale[0] = 6e12;  // the year 2024
        ASSERT_EQ(ba.put(registrato, PutRiscrivi), 0);
        ChiudiBA();
        QStringList righe;
        const ErroreArchivio e = RiepilogoAmmortamenti(2024, Raggruppamento::Generale, false, righe);
        std::vector<VoceElenco> voci;
        const EsitoReport elenco = ElencoBeni({}, voci);
        SCOPED_TRACE(nome);
        if (QLatin1String(nome) == QLatin1String("Primo")) {
            EXPECT_FALSE(e);
            // The amount is 20 characters long and overruns its 14-character column instead of
            // being cut.
            EXPECT_EQ(righe.value(0), "Totale:" + QString(24, u' ') + "6.000.000.000.000,00");
            EXPECT_EQ(elenco.tipo, EsitoReport::Tipo::Pronto);
        } else {
            EXPECT_TRUE(e.testo.contains("supera l'importo massimo registrabile")) << e.testo.toStdString();
            EXPECT_TRUE(righe.isEmpty());
            EXPECT_EQ(elenco.tipo, EsitoReport::Tipo::Errore);
            EXPECT_TRUE(voci.empty());
        }
    }
}

TEST(StampaElencoBeni, PaginaChiusaDopoLaVoceCheSuperaLeRighe) {
    // Four assets, the middle two with a note; the heading takes 5 lines, the closing totals 2 (never counted).
    std::vector<VoceElenco> voci;
    for (const char* nota : {"", "nota b", "nota c", ""})
        voci.push_back({QStringLiteral("Bene"), "", "", QString::fromLatin1(nota), false,
                        Importo::daCentesimi(10000), Importo::daCentesimi(4000), Importo::daCentesimi(6000)});
    const QString regola(88, QChar(0x00AF));
    struct Caso {
        int righePerPagina;
        bool note;
        QList<qsizetype> pagine;  // lines of each page
    };
    // A page is closed only after a whole asset has taken the count past the limit, and the rule
    // comes on top. With 7 lines and notes, 5 of heading, 1 for the first asset and 2 for the
    // second make 8, and the rule makes 9. The second page reaches just 7 with the third asset, so
    // the fourth still goes on it; the last page then has the heading and the totals alone, 7
    // lines.
    const Caso casi[] = {
        {0, true, {13}},         // no lines per page: one page, whatever its length
        {7, true, {9, 9, 7}},    // the note of the second asset takes the count to 8: rule, next page
        {7, false, {9, 8}},      // without notes the third asset closes the page
        {9, true, {11, 8}},
    };
    for (const Caso& c : casi) {
        DocumentoReport doc;
        FiltroElenco filtro;
        filtro.note = c.note;
        StampaElenco(doc, voci, filtro, "Rossi spa", c.righePerPagina);
        QList<qsizetype> pagine;
        for (int p = 0; p < doc.numeroPagine(); ++p) {
            const QStringList righe = doc.righe(p);
            pagine << righe.size();
            EXPECT_EQ(righe[2], "Rossi spa") << c.righePerPagina;
            // The last page ends with the totals, so the rule is expected only on those before it.
            if (p + 1 < doc.numeroPagine()) {
                EXPECT_EQ(righe.last(), regola) << c.righePerPagina;
            }
        }
        EXPECT_EQ(pagine, c.pagine) << c.righePerPagina << c.note;
    }
}

TEST_F(StampeBeni, SchedaDelBeneConRigaAmmortizzata) {
    const QString nome = registra(bene("Furgone"));
    ASSERT_EQ(ammortizza({2024, "", "", false}), 1);
    OpzioniSchede o;
    o.ragioneSociale = "Rossi spa";
    o.numeraFogli = true;
    QStringList righe;
    // This overload reports an error through its result and fills righe, while the one used in the
    // next test returns the lines. The 5 is the sheet number, printed after the company name.
    ASSERT_FALSE(SchedaBene(letto(nome), o, 5, righe));
    EXPECT_EQ(righe[1], QString(30, u' ') + "SCHEDA BENE AMMORTIZZABILE: Furgone");
    EXPECT_EQ(righe[2], QString("Rossi spa").leftJustified(92) + " 5");
    const int piano = righe.indexOf(
        "anno          costo  %ord. -ri+an  %tot.   quota ordin. %ant.   quota antic.   quota totale");
    // indexOf gives -1 when the heading is missing, so the test stops before reading the rows
    // after it.
    ASSERT_GT(piano, 0);
    EXPECT_EQ(righe[piano + 1], "2024      20.000,00  10,00   0,00  10,00       2.000,00  0,00           0,00       "
                                "2.000,00 ammort.");
    // Only 2024 was depreciated, so the row of the next year must not have the mark.
    EXPECT_FALSE(righe[piano + 2].endsWith(" ammort."));
    EXPECT_TRUE(righe.contains("Importo ammortizzato:   " + QString("2.000,00").rightJustified(14)));
    EXPECT_TRUE(righe.contains("Residuo da ammortizzare:" + QString("18.000,00").rightJustified(14)));
}

// The card's totals are kept in ten-thousandths and printed to the cent with halves to the even cent: a residual
// of 1234,5650 prints 1.234,56, one of 1234,5670 1.234,57; the recorded part and the total alike.
TEST(SchedaBene, ITotaliAlCentesimoPari) {
    struct Caso {
        double registrata, residua;
        const char *ammortizzato, *residuo, *totale;
    };
    // Rounding starts from whole ten-thousandths, because a double cannot hold 1234,565 exactly
    // and the half would be lost. 1234,575 goes up to the even 1.234,58, 0,005 goes down to 0,00
    // and -0,015 becomes -0,02. In the third case the two parts add up to 1234,58 exactly.
    const Caso casi[] = {
        {1000.0, 1234.565, "1.000,00", "1.234,56", "2.234,56"},
        {1000.0, 1234.567, "1.000,00", "1.234,57", "2.234,57"},
        {0.005, 1234.575, "0,00", "1.234,58", "1.234,58"},
        {-0.015, 0, "-0,02", "0,00", "-0,02"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.residuo);
        BeneCaricato b;
        b.dati.descrizione = "Tornio";
        // One recorded row and one open row are enough: the first feeds the depreciated part, the
        // second the residual, and both the total.
        b.piano = Piano(2);
        b.piano[0].anno = 2024;
        b.piano[0].quotaTotale = c.registrata;
        b.piano[0].registrato = 1;
        b.piano[1].anno = 2025;
        b.piano[1].quotaTotale = c.residua;
        const QStringList righe = SchedaBene(b, OpzioniSchede{});
        EXPECT_TRUE(righe.contains("Importo da ammortizzare:" + QString(c.totale).rightJustified(14)));
        EXPECT_TRUE(righe.contains("Importo ammortizzato:   " + QString(c.ammortizzato).rightJustified(14)));
        EXPECT_TRUE(righe.contains("Residuo da ammortizzare:" + QString(c.residuo).rightJustified(14)));
    }
}

}  // namespace
}  // namespace plimo::prova
