// A registration is all of it or none of it: a failure of any archive call of its save leaves every archive
// exactly as it was, and is reported.
#include "guasti_prova.h"
#include "registrazioni_prova.h"

#include "common/posting/esito.h"
#include "archive/rapporto_errori.h"

using namespace plimo;
using namespace plimo::prova;

namespace {

struct Guasti : ::testing::Test {
    ServiziProva servizi;
    CartellaProva cartella;
    void SetUp() override { PreparaAzienda(cartella); }

    // Makes each archive call of the save fail in turn, until the save gets through.
    void ogniChiamataFallisce(const Registrazione& r) {
        int tagli = 0;
        EXPECT_TRUE(OgniChiamataTagliata(
            cartella.percorso(), servizi,
            [&] {
                const auto e = ScriviRegistrazione(r);
                RiportaRegistrazione(e);  // as the window does, once the save has ended
                EXPECT_TRUE(e.esito == EsitoScrittura::Registrata || e.esito == EsitoScrittura::Errore);
                return e.esito == EsitoScrittura::Registrata;
            },
            &tagli));
        EXPECT_GT(tagli, 30);  // the save was cut at every one of its calls
        EXPECT_TRUE(ContabilitaCoerente());
    }
};

}  // namespace

TEST_F(Guasti, AFailureAnywhereInADeferredPurchaseLeavesNothingBehind) {
    auto r = FatturaAcquisto({RigaIva(Spese, "22", 10000, 2200), RigaIva(Affitti, "10", 5000, 500)});
    r.origine = 2;
    r.memorizzaDescrizione = true;
    r.memorizzaContropartita = true;
    ogniChiamataFallisce(r);
    EXPECT_EQ(TuttiIRecord(sessione().if_, ApriIF, ChiudiIF).size(), 3u);
    EXPECT_EQ(TuttiIRecord(sessione().sf, ApriSF, ChiudiSF).size(), 3u);
}

TEST_F(Guasti, AFailureAnywhereInARevisionKeepsTheRegistrationItWouldReplace) {
    auto vecchia = FatturaVendita({RigaIva(Vendite, "22", 10000, 2200)});
    vecchia.origine = 2;
    const auto e = ScriviRegistrazione(vecchia);
    ASSERT_EQ(e.esito, EsitoScrittura::Registrata);
    auto nuova = FatturaVendita({RigaIva(Vendite, "22", 30000, 6600), RigaIva(Vendite, "4", 1000, 40)});
    nuova.origine = 2;
    nuova.sostituisce = e.numeroRegistrazione;
    nuova.memorizzaContropartita = true;
    ogniChiamataFallisce(nuova);
    EXPECT_EQ(TuttiIRecord(sessione().iv, ApriIV, ChiudiIV).size(), 2u);
    EXPECT_EQ(TuttiIRecord(sessione().is, ApriIS, ChiudiIS).size(), 2u);
}

TEST_F(Guasti, TheCutTestCatchesAFailedReadTakenForNothingThere) {
    // A check that reads before it writes (as the duplicate checks do): a failed read is either reported or
    // swallowed as "not there", the procedure getting through all the same.
    struct Caso {
        const char* come;
        bool riporta;
        bool passa;
    };
    for (const Caso& c : {Caso{"swallowed", false, false}, Caso{"reported", true, true}}) {
        SCOPED_TRACE(c.come);
        const auto controllo = [&] {
            const EsitoRicerca letto = sessione().pc.cerca(ChiaveNome, Cassa);
            if (letto.errore && c.riporta) {
                ControllaStato(letto.errore);
                return false;
            }
            return true;
        };
        EXPECT_EQ(bool(OgniChiamataTagliata(cartella.percorso(), servizi, controllo)), c.passa);
    }
}
