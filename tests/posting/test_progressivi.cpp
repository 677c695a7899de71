// Account totals: a line moves its account, the account's conto and its mastro by the same amounts.
#include "azienda_prova.h"
#include "common/posting/progressivi.h"

using namespace plimo;
using namespace plimo::prova;

namespace {

// Calls AggiornaProgressiviConto directly, with no registration or journal line, and reads the
// touched accounts back through LeggiConto. A test posts amounts in cents to one account, then
// looks at that account and at those above it.
struct Progressivi : ::testing::Test {
    ServiziProva servizi;
    CartellaProva cartella;
    void SetUp() override { PreparaAzienda(cartella); }
};

}  // namespace

TEST_F(Progressivi, ALineMovesItsAccountItsContoAndItsMastroAndTakingItBackRestoresThem) {
    ASSERT_EQ(AggiornaProgressiviConto(Cassa, Importo::daCentesimi(10010), Importo::daCentesimi(0)), 0);
    ASSERT_EQ(AggiornaProgressiviConto(Cassa, Importo::daCentesimi(0), Importo::daCentesimi(2505)), 0);
    // Cassa, its conto and its mastro, from the bottom up.
    for (const QString& numero : {Cassa, Liquidita, QString("00001")}) {
        const RecPC c = LeggiConto(numero);
        EXPECT_EQ(InCentesimi(c.progressivoDare), 10010) << numero.toStdString();
        EXPECT_EQ(InCentesimi(c.progressivoAvere), 2505) << numero.toStdString();
    }
    // Cassa opens with 1000.00, so it ends at 1075.05. Liquidita shows the movements alone, 75.05.
    EXPECT_EQ(InCentesimi(LeggiConto(Cassa).saldoFinale), 100000 + 10010 - 2505);
    EXPECT_EQ(InCentesimi(LeggiConto(Liquidita).saldoFinale), 10010 - 2505);

    // Taking back is posting the amounts negated; one call may undo what two calls did.
    ASSERT_EQ(AggiornaProgressiviConto(Cassa, Importo::daCentesimi(-10010), Importo::daCentesimi(-2505)), 0);
    for (const QString& numero : {Cassa, Liquidita, QString("00001")}) {
        const RecPC c = LeggiConto(numero);
        EXPECT_EQ(c.progressivoDare, 0.0);
        EXPECT_EQ(c.progressivoAvere, 0.0);
    }
    EXPECT_EQ(LeggiConto(Cassa).saldoFinale, 1000.0);
    EXPECT_TRUE(servizi.messaggi.empty());
}

TEST_F(Progressivi, TotalsStayExactInCentsOverManySmallAmounts) {
    // 0.01 has no exact binary form: adding it as a double a hundred times gives slightly more
    // than 1, and the exact comparison below would fail.
    for (int i = 0; i < 100; ++i) ASSERT_EQ(AggiornaProgressiviConto(Spese, Importo::daCentesimi(1), Importo::daCentesimi(0)), 0);  // 0.01 a hundred times
    EXPECT_EQ(LeggiConto(Spese).progressivoDare, 1.0);
    EXPECT_EQ(LeggiConto("00004").saldoFinale, 1.0);
}

TEST_F(Progressivi, AMissingAccountMovesNothingAndAContoPostedDirectlyTakesTheAmountsOnce) {
    // The failure is returned with its archive and operation, and no message is shown.
    const ErroreArchivio assente = AggiornaProgressiviConto("99999", Importo::daCentesimi(500), Importo::daCentesimi(0));
    EXPECT_EQ(assente.stato, stato::NonTrovato);
    EXPECT_EQ(assente.operazione, operazione::Lettura);
    EXPECT_EQ(assente.archivio, RecPC::numeroArchivio);
    EXPECT_TRUE(servizi.messaggi.empty());

    // 00010 is itself a conto, so account and conto coincide; counting both would put 1000 on it
    // instead of 500.
    ASSERT_EQ(AggiornaProgressiviConto("00010", Importo::daCentesimi(500), Importo::daCentesimi(0)), 0);
    EXPECT_EQ(InCentesimi(LeggiConto("00010").progressivoDare), 500);
    EXPECT_EQ(InCentesimi(LeggiConto("00004").progressivoDare), 500);
    // The locks were given back: another posting goes through.
    EXPECT_EQ(AggiornaProgressiviConto(Spese, Importo::daCentesimi(500), Importo::daCentesimi(0)), 0);
    // Spese lies under 00010, so its 500 joins the 500 posted directly.
    EXPECT_EQ(InCentesimi(LeggiConto("00010").progressivoDare), 1000);
}
