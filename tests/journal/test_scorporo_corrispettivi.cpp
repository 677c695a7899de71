// Receipts with "Scorporo Iva " ticked, typed key by key: the VAT of a split row follows the code shown when the
// code is left, whatever codes the row held before, and the register and the journal keep what the window shows.
#include "finestre_giornale_prova.h"
#include "../posting/registrazioni_prova.h"
#include "banco_prova.h"
#include "prima_nota_prova.h"

#include "archive/apertura_archivi.h"
#include "journal/ui/finestra_fattura.h"

#include <QCheckBox>
#include <gtest/gtest.h>

using namespace plimo;
using namespace plimo::prova;

namespace {

using ScorporoCorrispettiviProva = FinestreGiornale;

TEST_F(ScorporoCorrispettiviProva, TheVatOfASplitRowFollowsEveryCodeLeftAndIsSavedSo) {
    mcco finestra;
    BancoProva banco(finestra, servizi_);
    banco.tasto("Check1", Qt::Key_Space);
    ASSERT_TRUE(banco.campo<QCheckBox>("Check1")->isChecked());
    banco.scrivi("text1", "05042024").esci("text1");
    banco.scrivi("text2", "1").esci("text2");
    banco.scrivi("text5", "Cassa").esci("text5");
    banco.scrivi("controp(0)", "Vendite merci").esci("controp(0)");
    banco.scrivi("imponibile(0)", "122").esci("imponibile(0)");

    // Each code left, in the order a user changes their mind: taxable amount, VAT and total shown after it.
    struct Passo {
        const char* codice;
        const char* imponibile;
        const char* iva;
        const char* totale;
    };
    const Passo passi[] = {
        {"22", "100,00", "22,00", "122,00"},
        {"10", "110,91", "11,09", "122,00"},  // the gross split again at the new rate
        {"22", "100,00", "22,00", "122,00"},  // back to the first code: its VAT, not the last one's
        {"22", "100,00", "22,00", "122,00"},  // the same code again splits nothing more
        {"", "100,00", "", "100,00"},         // no code, no VAT
        {"22", "100,00", "22,00", "122,00"},
        {"N4", "122,00", "", "122,00"},       // rate 0: the gross stays whole
        {"22", "100,00", "22,00", "122,00"},
    };
    for (const Passo& p : passi) {
        SCOPED_TRACE(std::string("code \"") + p.codice + "\" after the others");
        banco.scrivi("codiva(0)", p.codice).esci("codiva(0)");
        EXPECT_EQ(banco.testo("imponibile(0)"), p.imponibile);
        EXPECT_EQ(banco.testo("importoiva(0)"), p.iva);
        EXPECT_EQ(banco.testo("text6"), p.totale);
    }
    ASSERT_EQ(servizi_.messaggi.size(), 1u);  // the rate-0 code's own description
    EXPECT_EQ(servizi_.messaggi[0].titolo, "CODICE IVA");

    // A second row whose split moves a cent from the taxable amount to the VAT, at either rate.
    banco.scrivi("controp(1)", "Vendite merci").esci("controp(1)");
    banco.scrivi("imponibile(1)", "10,06").esci("imponibile(1)");
    banco.scrivi("codiva(1)", "10").esci("codiva(1)");
    EXPECT_EQ(banco.testo("imponibile(1)"), "9,14");
    EXPECT_EQ(banco.testo("importoiva(1)"), "0,92");
    banco.scrivi("codiva(1)", "22").esci("codiva(1)");
    EXPECT_EQ(banco.testo("imponibile(1)"), "8,24");
    EXPECT_EQ(banco.testo("importoiva(1)"), "1,82");
    EXPECT_EQ(banco.testo("text6"), "132,06");

    banco.premi("command1");
    ASSERT_EQ(servizi_.messaggi.size(), 1u) << servizi_.messaggi.back().testo.toStdString();
    EXPECT_EQ(LineeInCentesimi(RigheGiornaleScritte()),
              (std::vector<LineaInCentesimi>{{Cassa, 13206, 0}, {Vendite, 0, 10824}, {"00013", 0, 2382}}));
    const auto registro = TuttiIRecord(sessione().ic, ApriIC, ChiudiIC);
    ASSERT_EQ(registro.size(), 1u);  // both rows under code 22
    EXPECT_EQ(registro[0].codiceIva, "22");
    EXPECT_EQ(InCentesimi(registro[0].imponibile), 10824);
    EXPECT_EQ(InCentesimi(registro[0].imposta), 2382);
    EXPECT_TRUE(ContabilitaCoerente());
}

// A gross typed again after a split is the new gross; unticked, the VAT is computed on the taxable amount.
TEST_F(ScorporoCorrispettiviProva, AnAmountTypedAgainIsSplitWholeAndUntickedTheVatComesFromTheTaxableAmount) {
    mcco finestra;
    BancoProva banco(finestra, servizi_);
    banco.tasto("Check1", Qt::Key_Space);
    banco.scrivi("controp(0)", "Vendite merci").esci("controp(0)");
    banco.scrivi("imponibile(0)", "122").esci("imponibile(0)");
    banco.scrivi("codiva(0)", "22").esci("codiva(0)");
    banco.scrivi("imponibile(0)", "244").esci("imponibile(0)");
    banco.scrivi("codiva(0)", "22").esci("codiva(0)");
    EXPECT_EQ(banco.testo("imponibile(0)"), "200,00");
    EXPECT_EQ(banco.testo("importoiva(0)"), "44,00");
    banco.tasto("Check1", Qt::Key_Space);
    banco.scrivi("codiva(0)", "10").esci("codiva(0)");
    EXPECT_EQ(banco.testo("imponibile(0)"), "200,00");
    EXPECT_EQ(banco.testo("importoiva(0)"), "20,00");
}

}  // namespace
