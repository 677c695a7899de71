/*
 * Checks the functions that build, edit and validate a depreciation plan, on plans held in memory.
 * CalcolaPiano makes the rows from cost, rate, reduction and date; the editing tests then change
 * one cell or field and pass its row and column to RicalcolaPiano, which alters the plan in place
 * or returns a refusal. Totals are mostly compared as whole ten-thousandths, so that the
 * comparison is exact. The last test covers rows filled in by hand and the rules for text typed
 * into a cell.
 */
#include "beni_prova.h"

#include "assets/piano_ammortamento.h"
#include "common/decimillesimi.h"

#include <functional>

namespace plimo::prova {
namespace {

namespace cp = colonna_piano;

std::vector<double> aliquote(const Piano& p) {
    std::vector<double> v;
    for (const RigaPiano& r : p) v.push_back(r.percTotale);
    return v;
}
// Each "Totale" in ten-thousandths.
std::vector<qint64> totali(const Piano& p) {
    std::vector<qint64> v;
    for (const RigaPiano& r : p) v.push_back(InDecimillesimi(r.quotaTotale));
    return v;
}
Importo euro(qint64 e) { return Importo::daCentesimi(e * 100); }

TEST(CalcolaPiano, EsempiDiAliquoteERiduzione) {
    struct Caso {
        double aliquota;
        bool riduzione;
        std::vector<double> aliquote;
    };
    // The expected rates add up to 100 in each case, and the last row takes whatever is left. At
    // 15 with the reduction the first year is halved to 7,5, six full years bring the sum to 97,5
    // and the eighth row gets 2,5.
    const Caso casi[] = {
        {20, false, {20, 20, 20, 20, 20}},
        {20, true, {10, 20, 20, 20, 20, 10}},
        {30, false, {30, 30, 30, 10}},
        {15, true, {7.5, 15, 15, 15, 15, 15, 15, 2.5}},
        {40, false, {40, 40, 20}},
        {40, true, {20, 40, 40}},
        {100, false, {100}},
        {100, true, {50, 50}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(testing::Message() << c.aliquota << (c.riduzione ? " rid." : ""));
        const Piano p = CalcolaPiano(euro(10000), c.aliquota, c.riduzione, "31/12/2011");
        EXPECT_EQ(aliquote(p), c.aliquote);
        qint64 t = 0;
        for (std::size_t i = 0; i < p.size(); ++i) {
            // A date on the last day of the year still makes 2011 the first row, with no cut for
            // the months gone by.
            EXPECT_EQ(p[i].anno, 2011 + int(i));
            EXPECT_EQ(p[i].costo, euro(10000));
            EXPECT_EQ(p[i].quotaTotale, 100 * c.aliquote[i]);
            t += InDecimillesimi(p[i].quotaTotale);
        }
        EXPECT_EQ(t, 10000 * 10000);
    }
    // Rate 2: 50 rows, and 51 with the reduction (1, forty-nine times 2, 1).
    EXPECT_EQ(CalcolaPiano(euro(10000), 2, false, "01/01/2024").size(), 50u);
    const Piano due = CalcolaPiano(euro(10000), 2, true, "01/01/2024");
    ASSERT_EQ(due.size(), 51u);
    EXPECT_EQ(due.front().percTotale, 1);
    EXPECT_EQ(due[49].percTotale, 2);
    EXPECT_EQ(due.back().percTotale, 1);
}

TEST(CalcolaPiano, ICentesimiAvanzatiVannoSullUltimaRiga) {
    // 25 % of 1.234,57 is 308,6425. Each "Totale" is brought to 308,64, four of them make
    // 1.234,56, and the missing cent goes to the last row as 308,65. The ordinary quota keeps its
    // four decimals.
    const Piano p = CalcolaPiano(Importo::daCentesimi(123457), 25, false, "01/03/2024");
    ASSERT_EQ(p.size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(p[i].quotaNormale, 308.6425);
    EXPECT_EQ(totali(p), (std::vector<qint64>{3086400, 3086400, 3086400, 3086500}));
    EXPECT_EQ(TotaleQuote(p), 12345700);
}

// Five rows at 20 % of 1.000.
Piano cinqueRighe() { return CalcolaPiano(euro(1000), 20, false, "01/01/2024"); }

TEST(RicalcolaPiano, CasiDellaGriglia) {
    struct Caso {
        const char* nome;
        int riga, colonna;
        double valore;
        std::vector<double> aliquote;
        std::vector<qint64> totali;  // in euro
    };
    // Rows are added or dropped until the rates reach 100. With -5 on the second row the first
    // five give 95, so a sixth follows at 5; with +20 on the first, 40 and three times 20 are
    // enough and the fifth row goes. An advance on the third row uses up 10 of the 100 without
    // entering that row's rate, so the last row falls to 10. A +5 on the last row has no effect,
    // as only 20 is left.
    const Caso casi[] = {
        {"+20 alla prima", 0, cp::Variazione, 20, {40, 20, 20, 20}, {400, 200, 200, 200}},
        {"-5 alla seconda", 1, cp::Variazione, -5, {20, 15, 20, 20, 20, 5}, {200, 150, 200, 200, 200, 50}},
        {"-25 alla seconda", 1, cp::Variazione, -25, {20, 0, 20, 20, 20, 20}, {200, 0, 200, 200, 200, 200}},
        {"anticipo 10 alla terza", 2, cp::PercAnticipata, 10, {20, 20, 20, 20, 10}, {200, 200, 300, 200, 100}},
        {"anticipo 10 all'ultima", 4, cp::PercAnticipata, 10, {20, 20, 20, 20, 20}, {200, 200, 200, 200, 300}},
        {"+5 all'ultima", 4, cp::Variazione, 5, {20, 20, 20, 20, 20}, {200, 200, 200, 200, 200}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        Piano p = cinqueRighe();
        // The cell is written first: RicalcolaPiano receives only its position and reads the new
        // value from the plan.
        ASSERT_TRUE(ImpostaCella(p[c.riga], c.colonna, QString::number(c.valore)));
        EXPECT_EQ(RicalcolaPiano(p, c.riga, c.colonna, 20), EsitoModificaPiano::Ricalcolato);
        EXPECT_EQ(aliquote(p), c.aliquote);
        std::vector<qint64> attesi;
        for (qint64 e : c.totali) attesi.push_back(e * 10000);
        EXPECT_EQ(totali(p), attesi);
        // Years stay consecutive when rows come or go: six rows end in 2029, four in 2027.
        EXPECT_EQ(p.back().anno, 2023 + int(p.size()));
    }
    Piano p = cinqueRighe();
    p[2].nota = QStringLiteral("nota");
    EXPECT_EQ(RicalcolaPiano(p, 2, cp::Nota, 20), EsitoModificaPiano::NonRicalcola);
}

TEST(RicalcolaPiano, LeQuoteRestanoNonArrotondate) {
    // 33,33 % of 32.267,98 with -12,5 on the first year: the rates 20,83, 33,33, 33,33 and 12,51 make 100, but the
    // unrounded quotas added in ten-thousandths make 32.267,9799, and the save refuses the plan.
    Piano p = CalcolaPiano(Importo::daCentesimi(3226798), 33.33, false, "01/01/2024");
    ASSERT_EQ(TotaleQuote(p), 322679800);
    p[0].variazione = -12.5;
    ASSERT_EQ(RicalcolaPiano(p, 0, cp::Variazione, 33.33), EsitoModificaPiano::Ricalcolato);
    ASSERT_EQ(p.size(), 4u);
    const double attese[] = {20.83, 33.33, 33.33, 12.51};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(p[i].percTotale, attese[i], 1e-9) << i;
        EXPECT_EQ(p[i].quotaTotale, p[i].quotaNormale) << i;
    }
    // Before rounding, the quotas in ten-thousandths are 67214202,34, twice 107549177,34 and
    // 40367242,98. The first three lose 0,34 each and the last gains 0,02, so the sum falls one
    // unit short of 322679800.
    EXPECT_EQ(totali(p), (std::vector<qint64>{67214202, 107549177, 107549177, 40367243}));
    EXPECT_EQ(TotaleQuote(p), 322679799);

    // 30 % of 1.234,57: the plan leaves each "Totale" at 370,37; after an edit it holds 370,371, the quota itself.
    Piano trenta = CalcolaPiano(Importo::daCentesimi(123457), 30, false, "01/01/2024");
    EXPECT_EQ(trenta[0].quotaTotale, 370.37);
    // A variation of zero keeps the rate at 30, yet the recalculation still replaces the rounded
    // totals, also in the row after the edited one.
    trenta[0].variazione = 0;
    ASSERT_EQ(RicalcolaPiano(trenta, 0, cp::Variazione, 30), EsitoModificaPiano::Ricalcolato);
    EXPECT_DOUBLE_EQ(trenta[1].quotaTotale, 370.371);
    EXPECT_EQ(TotaleQuote(trenta), 12345700);
}

TEST(RicalcolaPiano, RigheRegistrateELimiteDiRighe) {
    // A recorded row keeps its values and counts in the walk; a change that would drop it is refused.
    Piano p = cinqueRighe();
    p[0].registrato = 1;
    // 199,99 differs from the 200 a recalculation would give, so the check below shows whether the
    // recorded row was touched.
    p[0].quotaTotale = 199.99;
    p[1].variazione = -5;
    ASSERT_EQ(RicalcolaPiano(p, 1, cp::Variazione, 20), EsitoModificaPiano::Ricalcolato);
    EXPECT_EQ(p[0].quotaTotale, 199.99);
    EXPECT_EQ(p.size(), 6u);
    Piano prima = cinqueRighe();
    prima[4].registrato = 1;
    Piano q = prima;
    // Raising the first year to 40 would make four rows enough and remove the fifth, which is
    // recorded. The refusal leaves the rate at 20 and all five rows in place.
    q[0].variazione = 20;
    EXPECT_EQ(RicalcolaPiano(q, 0, cp::Variazione, 20), EsitoModificaPiano::RigaRegistrata);
    EXPECT_EQ(q[0].percTotale, 20);
    EXPECT_EQ(q.size(), 5u);
    // Rate 2 with the reduction has 51 rows; each year brought to 0 appends one, up to 61: the 62nd is refused.
    Piano lungo = CalcolaPiano(euro(1000), 2, true, "01/01/2024");
    // Row 0 holds the halved rate of 1, so the loop starts from 1. Each pass moves 2 points to the
    // end of the plan; ten passes go from 51 to 61 rows and use rows 1 to 10, which leaves row 20
    // at its full rate for the refused edit.
    for (int i = 1; lungo.size() < 61u; ++i) {
        lungo[i].variazione = -2;
        ASSERT_EQ(RicalcolaPiano(lungo, i, cp::Variazione, 2), EsitoModificaPiano::Ricalcolato);
    }
    lungo[20].variazione = -2;
    EXPECT_EQ(RicalcolaPiano(lungo, 20, cp::Variazione, 2), EsitoModificaPiano::TroppeRighe);
    EXPECT_EQ(lungo.size(), 61u);
    EXPECT_EQ(lungo[20].percTotale, 2);  // not recomputed
}

// Only the single blank row is an empty plan: a row with any one of its year, cost, total, rate or note is shown.
TEST(Piano, SoloLaRigaVuotaEUnPianoVuoto) {
    EXPECT_TRUE(PianoEVuoto(PianoVuoto()));
    const std::function<void(RigaPiano&)> campi[] = {
        [](RigaPiano& r) { r.anno = 2024; },       [](RigaPiano& r) { r.costo = euro(500); },
        [](RigaPiano& r) { r.quotaTotale = 0.01; }, [](RigaPiano& r) { r.percTotale = 20; },
        [](RigaPiano& r) { r.nota = "nota"; },
    };
    for (const auto& imposta : campi) {
        Piano p = PianoVuoto();
        imposta(p[0]);
        EXPECT_FALSE(PianoEVuoto(p));
    }
    EXPECT_FALSE(PianoEVuoto(Piano(2)));
}

TEST(Piano, RigaManualeECelleDigitate) {
    RigaPiano r;
    r.costo = euro(800);
    r.percNormale = 20;
    r.variazione = -5;
    r.percAnticipata = 10;
    // The ordinary rate is 20 less 5, so 15 % of 800 gives 120; the advance of 10 % adds 80 to the
    // total but stays out of percTotale.
    ASSERT_TRUE(RicalcolaRigaManuale(r));
    EXPECT_EQ(r.percTotale, 15);
    EXPECT_EQ(r.quotaNormale, 120);
    EXPECT_EQ(r.quotaAnticipata, 80);
    EXPECT_EQ(r.quotaTotale, 200);
    // Cost 10 at 33,33 %: the quota and its "Totale" stay 3,333, nothing is rounded.
    RigaPiano terzo;
    ASSERT_TRUE(ImpostaCella(terzo, cp::Costo, "10"));
    ASSERT_TRUE(ImpostaCella(terzo, cp::PercNormale, "33,33"));
    ASSERT_TRUE(RicalcolaRigaManuale(terzo));
    EXPECT_DOUBLE_EQ(terzo.quotaNormale, 3.333);
    EXPECT_DOUBLE_EQ(terzo.quotaTotale, 3.333);
    // A "Totale" beyond what a record keeps is refused, the row as it was.
    RigaPiano grande;
    ASSERT_TRUE(ImpostaCella(grande, cp::Costo, "9999999999999"));
    ASSERT_TRUE(ImpostaCella(grande, cp::PercNormale, "99"));
    ASSERT_TRUE(ImpostaCella(grande, cp::Variazione, "99"));
    // Each cell is accepted on its own; only the product is too large, 198 % of almost ten
    // thousand billion.
    EXPECT_FALSE(RicalcolaRigaManuale(grande));
    EXPECT_EQ(grande.percTotale, 0);
    EXPECT_EQ(grande.quotaTotale, 0);

    struct Caso {
        int colonna;
        const char* testo;
        bool manuale, ammesso;
    };
    // Text is judged while it may still be incomplete, so a lone minus passes here although
    // NumeroCella finds no number in it. The ordinary rate is refused unless the third field,
    // manuale, is true. Ordinary rate and advance must stay below 100, an advance takes no minus
    // sign, and a cost has at most two decimals.
    const Caso casi[] = {
        {cp::Variazione, "-5,5", false, true},   {cp::Variazione, "-", false, true},
        {cp::PercAnticipata, "-5", false, false}, {cp::PercAnticipata, "100", false, false},
        {cp::PercAnticipata, "99,99", false, true}, {cp::Variazione, "1,2,", false, false},
        {cp::Variazione, "1a", false, false},     {cp::Nota, "qualsiasi & testo", false, true},
        {cp::PercNormale, "99,9", true, true},    {cp::PercNormale, "100", true, false},
        {cp::PercNormale, "10", false, false},    {cp::Costo, "123456,78", true, true},
        {cp::Costo, "123456,789", true, false},   {cp::Costo, "12345678901234", true, false},
        {cp::Variazione, "-9999", false, true},   {cp::Variazione, "123456", false, false},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(TestoCellaAmmesso(c.colonna, QString::fromUtf8(c.testo), c.manuale), c.ammesso) << c.testo;
    EXPECT_EQ(NumeroCella("-12,5"), -12.5);
    EXPECT_EQ(NumeroCella(","), std::nullopt);
    EXPECT_EQ(NumeroCella("-"), std::nullopt);
}

}  // namespace
}  // namespace plimo::prova
