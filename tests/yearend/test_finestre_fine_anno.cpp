// The closing window: date typed, transit account completed while typing, OK.
#include "anno_prova.h"

#include "banco_prova.h"
#include "yearend/ui/finestra_chiusura.h"

namespace plimo::prova {
namespace {

TEST(FinestreFineAnno, CHEClosesWithTheTypedDateAndTheCompletedTransitAccount) {
    AssicuraApplicazioneFinestre();
    CartellaProva cartella;
    ServiziProva servizi;
    PreparaAnno2013(cartella);
    sessione().param.r.completamentoAutomatico = 1;
    CHE finestra;
    BancoProva banco(finestra, servizi);
    EXPECT_EQ(banco.testo("text2"), QStringLiteral("Profitti e perdite"));
    banco.scrivi("text1", "31122013").esci("text1");
    banco.scrivi("text3", "7");
    banco.scrivi("text2", "Gruppo");  // a conto: refused, the window stays
    banco.premi("command1");
    EXPECT_EQ(banco.fuoco(), banco.campo("text2"));
    EXPECT_TRUE(Controllo().chiusuraEconomiciFatta.isEmpty());
    banco.scrivi("text2", "pro");
    EXPECT_EQ(banco.testo("text2"), QStringLiteral("Profitti e perdite"));
    banco.premi("command1");
    EXPECT_EQ(finestra.result(), QDialog::Accepted);
    EXPECT_EQ(Controllo().chiusuraEconomiciFatta, QStringLiteral("n"));
    const auto righe = RigheGiornaleScritte();
    ASSERT_EQ(righe.size(), 10u);
    EXPECT_EQ(righe.back().dataRegistrazione, QStringLiteral("20131231"));
    EXPECT_EQ(righe.back().numeroDocumento, QStringLiteral("7"));
    EXPECT_EQ(righe.back().conto, ProfittiPerdite);
}

}  // namespace
}  // namespace plimo::prova
