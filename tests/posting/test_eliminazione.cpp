// Removing a registration, and revising one: the old registration goes in the save of the new one.
#include "common/posting/eliminazione.h"
#include "registrazioni_prova.h"

using namespace plimo;
using namespace plimo::prova;

namespace {

// Posts registrations into a newly prepared company, removes or replaces them, and judges the
// result by what is left in the archives. A test passes the number scrivi returns to
// EliminaRegistrazione, or puts it in sostituisce for a revision. totali takes the picture of the
// accounts that is compared before and after. Messages shown during a test gather in servizi, so
// an empty servizi.messaggi at its end proves that nothing was reported.
struct Eliminazione : ::testing::Test {
    ServiziProva servizi;
    CartellaProva cartella;
    void SetUp() override { PreparaAzienda(cartella); }

    // The check is an EXPECT because ASSERT macros need a function returning void. After a failed
    // save the test therefore goes on, with whatever number the outcome holds.
    QString scrivi(const Registrazione& r) {
        const auto e = ScriviRegistrazione(r);
        EXPECT_EQ(e.esito, EsitoScrittura::Registrata);
        return e.numeroRegistrazione;
    }
    // Every account's totals, to compare before and after.
    std::vector<std::tuple<QString, double, double, double>> totali() {
        std::vector<std::tuple<QString, double, double, double>> t;
        // pc is read through callbacks that do nothing, so this call neither opens nor closes it;
        // the registers below are given their own open and close functions.
        for (const auto& c : TuttiIRecord(sessione().pc, [](Dove) { return ErroreArchivio{}; }, [] {}))
            t.emplace_back(c.codiceCompleto, c.progressivoDare, c.progressivoAvere, c.saldoFinale);
        return t;
    }
};

// totale has to match the rows, 10000 + 2200 = 12200 cents, because a save whose two sides differ
// is refused.
Registrazione Corrispettivi() {
    Registrazione co;
    co.tipoOperazione = QStringLiteral("co");
    co.dataRegistrazione = QStringLiteral("31/01/2024");
    co.numeroDocumento = QStringLiteral("3");
    co.registroIva = QStringLiteral("1");
    co.descrizione = QStringLiteral("Corrispettivi");
    co.conto = Cassa;
    co.righe = {RigaIva(Vendite, "22", 10000, 2200)};
    co.totale = Importo::daCentesimi(12200);
    return co;
}

}  // namespace

TEST_F(Eliminazione, RemovingARegistrationTakesBackItsTotalsAndItsRowsOfEveryKindButThoseAsTyped) {
    // This movement stays for the whole test as a witness: the three removals must leave its two
    // journal lines and its totals alone.
    scrivi(MovimentoGenerico({Movimento(Cassa, 7000, 0), Movimento(Spese, 0, 7000)}));
    const auto prima = totali();
    auto acquisto = FatturaAcquisto({RigaIva(Spese, "22", 10000, 2200)});
    // Origin 2 defers the VAT, so the save also writes items in if_ that the removal has to find.
    acquisto.origine = 2;
    auto vendita = FatturaVendita({RigaIva(Vendite, "22", 10000, 2200)});
    vendita.origine = 2;
    const QString fa = scrivi(acquisto);
    const QString fv = scrivi(vendita);
    const QString co = scrivi(Corrispettivi());

    ASSERT_EQ(EliminaRegistrazione(fa), 0);
    EXPECT_TRUE(TuttiIRecord(sessione().ia, ApriIA, ChiudiIA).empty());
    EXPECT_TRUE(TuttiIRecord(sessione().sf, ApriSF, ChiudiSF).empty());
    EXPECT_TRUE(TuttiIRecord(sessione().if_, ApriIF, ChiudiIF).empty());
    // The sale still has its one register row, for its one VAT code, and its two deferred items,
    // one per instalment.
    EXPECT_EQ(TuttiIRecord(sessione().iv, ApriIV, ChiudiIV).size(), 1u);
    EXPECT_EQ(TuttiIRecord(sessione().is, ApriIS, ChiudiIS).size(), 2u);
    EXPECT_TRUE(ContabilitaCoerente());

    ASSERT_EQ(EliminaRegistrazione(fv), 0);
    ASSERT_EQ(EliminaRegistrazione(co), 0);
    EXPECT_TRUE(TuttiIRecord(sessione().iv, ApriIV, ChiudiIV).empty());
    EXPECT_TRUE(TuttiIRecord(sessione().sd, ApriSD, ChiudiSD).empty());
    EXPECT_TRUE(TuttiIRecord(sessione().is, ApriIS, ChiudiIS).empty());
    EXPECT_TRUE(TuttiIRecord(sessione().ic, ApriIC, ChiudiIC).empty());
    EXPECT_EQ(RigheGiornaleScritte().size(), 2u);
    // The tuples compare their doubles with no tolerance, so the totals must come back to the very
    // same values.
    EXPECT_EQ(totali(), prima);
    EXPECT_EQ(RigheSalvate(fa).size(), 1u);
    EXPECT_TRUE(ContabilitaCoerente());
    EXPECT_TRUE(servizi.messaggi.empty());
}

TEST_F(Eliminazione, OnlyTheLinesOfExactlyThatNumberGo) {
    // With the counter at 569 the movement becomes 570, which starts with "57". Looking for the
    // number as a prefix would delete its lines too. Removing 57, which has no lines, still
    // returns 0.
    sessione().pr.r2 = RecPR{569, {}};
    ASSERT_EQ(sessione().pr.put("mc", PutInserisciOSostituisci), 0);
    ASSERT_EQ(scrivi(MovimentoGenerico({Movimento(Cassa, 100, 0), Movimento(Spese, 0, 100)})), "570");
    ASSERT_EQ(EliminaRegistrazione("57"), 0);
    EXPECT_EQ(RigheGiornaleScritte().size(), 2u);
    EXPECT_EQ(InCentesimi(LeggiConto(Cassa).progressivoDare), 100);
}

TEST_F(Eliminazione, ARevisionReplacesTheRegistrationInOneSaveAndKeepsItsNumbersFree) {
    const QString vecchia = scrivi(FatturaVendita({RigaIva(Vendite, "22", 10000, 2200)}));
    auto nuova = FatturaVendita({RigaIva(Vendite, "22", 20000, 4400), RigaIva(Vendite, "10", 1000, 100)});
    nuova.sostituisce = vecchia;
    const QString numero = scrivi(nuova);  // same register and number: not "already registered"
    EXPECT_NE(numero, vecchia);
    const auto righe = RigheGiornaleScritte();
    EXPECT_TRUE(std::all_of(righe.begin(), righe.end(), [&](const RecMC& l) { return l.numeroRegistrazione == numero; }));
    // One row for code 22 and one for code 10; a third would be the replaced invoice's.
    EXPECT_EQ(TuttiIRecord(sessione().iv, ApriIV, ChiudiIV).size(), 2u);
    const auto sd = TuttiIRecord(sessione().sd, ApriSD, ChiudiSD);
    ASSERT_EQ(sd.size(), 2u);
    // The new invoice is worth 200.00 + 44.00 + 10.00 + 1.00 = 255.00, split over two due dates.
    // If the old 122.00 had stayed, the customer's debit below would be 37700.
    EXPECT_EQ(InCentesimi(sd[0].importo) + InCentesimi(sd[1].importo), 25500);
    EXPECT_EQ(InCentesimi(LeggiConto(Rossi).progressivoDare), 25500);
    EXPECT_EQ(RigheSalvate(vecchia).size(), 1u);
    EXPECT_EQ(RigheSalvate(numero).size(), 2u);
    EXPECT_TRUE(ContabilitaCoerente());

    // A purchase revision keeps its protocol without a question and never moves the counter.
    const QString acquisto = scrivi(FatturaAcquisto({RigaIva(Spese, "22", 10000, 2200)}, "7"));
    // The counter is put below protocol 7 so that raising it would show: an ordinary save with 7
    // would lift it from 3.
    sessione().pr.r2 = RecPR{3, {}};
    ASSERT_EQ(sessione().pr.put("prot1", PutInserisciOSostituisci), 0);
    auto revisione = FatturaAcquisto({RigaIva(Spese, "22", 5000, 1100)}, "7");
    revisione.sostituisce = acquisto;
    const auto e = ScriviRegistrazione(revisione);
    ASSERT_EQ(e.esito, EsitoScrittura::Registrata);
    EXPECT_EQ(e.numeroProtocollo, "7");
    ASSERT_EQ(sessione().pr.trova(0, "prot1"), 0);
    EXPECT_EQ(sessione().pr.r.valore, 3);
    const auto ia = TuttiIRecord(sessione().ia, ApriIA, ChiudiIA);
    ASSERT_EQ(ia.size(), 1u);
    EXPECT_EQ(ia[0].imponibile, 50.0);
    EXPECT_TRUE(servizi.messaggi.empty());
}
