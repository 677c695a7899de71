// The VAT balances record changed by hand: one element written inside a transaction, keeping what another
// workstation wrote meanwhile to the others; the windows that show the stored amount first and ask first.
#include "iva_prova.h"
#include "banco_prova.h"

#include "archive/record_manager.h"
#include "vat/saldi_iva.h"
#include "vat/ui/saldo_iva_finestra.h"

using namespace plimo;
using namespace plimo::prova;

namespace {

class SaldiIvaProva : public ::testing::Test {
protected:
    void SetUp() override {
        PreparaAziendaIva(cartella_);
        RecSI saldi;
        for (int p = 1; p <= 12; ++p) saldi.saldoPeriodo[p] = p;
        saldi.creditoAnnoPrecedente = 500;
        RegistraSaldi(saldi);
    }
    ServiziProva servizi_;
    CartellaProva cartella_;
};

TEST_F(SaldiIvaProva, UnSoloElementoETenutoCioCheAltriHannoScritto) {
    std::array<Importo, 14> mostrati{};
    ASSERT_FALSE(LeggiSaldiIva(mostrati));
    EXPECT_EQ(mostrati[ElementoCreditoAnnoPrecedente].centesimi(), 50000);
    // Another workstation settles May meanwhile.
    RecSI altro = SaldiRegistrati();
    altro.saldoPeriodo[5] = -42.5;
    RegistraSaldi(altro);

    ASSERT_FALSE(ScriviSaldoIva(ElementoCreditoAnnoPrecedente, Importo::daCentesimi(12345)));
    const RecSI dopo = SaldiRegistrati();
    EXPECT_EQ(dopo.creditoAnnoPrecedente, 123.45);
    EXPECT_EQ(dopo.saldoPeriodo[5], -42.5);
    for (int p : {1, 4, 6, 12}) EXPECT_EQ(dopo.saldoPeriodo[p], p);
}

TEST_F(SaldiIvaProva, LetturaOScritturaFallitaNonScriveNulla) {
    for (int n = 1;; ++n) {
        SimulaGuastoArchivio(n);
        const ErroreArchivio s = ScriviSaldoIva(3, Importo::daCentesimi(-700));
        const bool colpita = ChiamateArchivioContate() >= n;
        SimulaGuastoArchivio(0);
        if (!colpita) {
            EXPECT_FALSE(s);
            break;
        }
        EXPECT_TRUE(s) << "call " << n;
        EXPECT_EQ(s.archivio, RecSI::numeroArchivio) << "call " << n;
        EXPECT_EQ(SaldiRegistrati().saldoPeriodo[3], 3) << "call " << n;
    }
}

TEST_F(SaldiIvaProva, UnImportoRegistratoFuoriMisuraEUnErroreNonZero) {
    RecSI guasto = SaldiRegistrati();
    guasto.saldoPeriodo[7] = 1e300;
    RegistraSaldi(guasto);
    std::array<Importo, 14> saldi{};
    const ErroreArchivio e = LeggiSaldiIva(saldi);
    EXPECT_TRUE(e);
    EXPECT_EQ(e.operazione, operazione::Lettura);
    EXPECT_EQ(e.archivio, RecSI::numeroArchivio);
}

TEST_F(SaldiIvaProva, VarsiGennaioDopoLaDomanda) {
    AssicuraApplicazioneFinestre();
    varsi finestra;
    BancoProva banco(finestra, servizi_);
    banco.premi("Option1").premi("mese1");
    EXPECT_EQ(banco.testo("TEXT1"), QStringLiteral("1,00"));  // the stored balance of January
    banco.scrivi("TEXT1", "250,5").esci("TEXT1");
    banco.rispondi({7}).premi("command1");
    ASSERT_EQ(servizi_.messaggi.size(), 1u);
    EXPECT_EQ(servizi_.messaggi[0].testo, QStringLiteral("Variare il saldo iva con il valore inserito?"));
    EXPECT_EQ(servizi_.messaggi[0].tipo, 292);
    EXPECT_EQ(servizi_.messaggi[0].titolo, QStringLiteral("Attenzione"));
    EXPECT_EQ(SaldiRegistrati().saldoPeriodo[1], 1);  // "No" writes nothing
    EXPECT_EQ(banco.testo("TEXT1"), QStringLiteral("250,50"));

    banco.rispondi({6}).premi("command1");
    const RecSI dopo = SaldiRegistrati();
    EXPECT_EQ(dopo.saldoPeriodo[1], 250.5);
    EXPECT_EQ(dopo.saldoPeriodo[2], 2);
    EXPECT_EQ(dopo.creditoAnnoPrecedente, 500);
}

TEST_F(SaldiIvaProva, RegcredMostraIlCreditoRegistrato) {
    AssicuraApplicazioneFinestre();
    REGCRED finestra;
    BancoProva banco(finestra, servizi_);
    EXPECT_EQ(banco.testo("text1"), QStringLiteral("500,00"));
    banco.premi("command1");  // OK on the untouched field keeps the credit
    EXPECT_EQ(SaldiRegistrati().creditoAnnoPrecedente, 500);
    EXPECT_TRUE(servizi_.messaggi.empty());
}

}  // namespace
