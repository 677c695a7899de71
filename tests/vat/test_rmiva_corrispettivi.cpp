// The manual register rows of receipts and the manual deferred-VAT item, typed as a user does: the receipts
// choice shows the customers' label over its disabled party field, and the register number typed is the one
// saved and shown, through the question of the item too.
#include "banco_prova.h"
#include "rettifiche_prova.h"

#include "vat/ui/RMIVA.h"
#include "vat/ui/RMIVA5.h"

#include <QLabel>
#include <QRadioButton>

using namespace plimo;
using namespace plimo::prova;

namespace {

class RigheManualiCorrispettivi : public RettificheProva {
protected:
    void SetUp() override {
        RettificheProva::SetUp();
        AssicuraApplicazioneFinestre();
    }
    ServiziProva servizi_;
};

TEST_F(RigheManualiCorrispettivi, AReceiptsRowShowsTheCustomersLabelAndKeepsItsRegister) {
    RMIVA w;
    BancoProva b(w, servizi_);
    EXPECT_EQ(b.testo("Label5"), QStringLiteral("Fornitore:"));
    b.clicca("Option3");
    ASSERT_TRUE(b.campo<QRadioButton>("Option3")->isChecked());
    EXPECT_EQ(b.testo("Label5"), QStringLiteral("Cliente:"));
    EXPECT_FALSE(b.campo("Label5")->isEnabled());
    EXPECT_FALSE(b.campo("text5")->isEnabled());

    b.scrivi("text1", "4").esci("text1");
    b.scrivi("text9", "10/01/2013").esci("text9");
    b.scrivi("text2", "7").esci("text2");
    b.scrivi("text3", "").esci("text3");
    b.scrivi("text6", "100,00").esci("text6").scrivi("text7", "22").esci("text7");
    EXPECT_EQ(b.testo("Text8"), QStringLiteral("22,00"));
    b.premi("command1");
    EXPECT_TRUE(b.messaggi().empty()) << b.ultimoMessaggio().toStdString();
    const auto righe = Record(sessione().ic, ApriIC, ChiudiIC);
    ASSERT_EQ(righe.size(), 1u);
    EXPECT_EQ(righe[0].second.chiaveRegistroNumero, QStringLiteral("400007"));
    EXPECT_EQ(InCentesimi(righe[0].second.imposta), 2200);
    EXPECT_EQ(b.testo("text1"), QStringLiteral("4"));
    EXPECT_EQ(b.testo("Label5"), QStringLiteral("Cliente:"));

    // Back to purchases: the suppliers' label, the field open again. The dates emptied for the next row are typed
    // first: a click on a choice while the date left is refused does not change the choice.
    b.scrivi("text9", "10/01/2013").esci("text9").scrivi("text3", "10/01/2013").esci("text3");
    b.clicca("Option1");
    EXPECT_TRUE(b.messaggi().empty()) << b.ultimoMessaggio().toStdString();
    EXPECT_EQ(b.testo("Label5"), QStringLiteral("Fornitore:"));
    EXPECT_TRUE(b.campo("text5")->isEnabled());
}

// The register number is read once, before the question: what the field shows is what the item carries, after
// No and after Yes alike.
TEST_F(RigheManualiCorrispettivi, TheDeferredItemsRegisterStaysAsTypedThroughItsQuestion) {
    RMIVA5 w;
    BancoProva b(w, servizi_);
    b.scrivi("text1", "4").esci("text1");
    b.scrivi("text2", "123").scrivi("text3", "15/11/2012").scrivi("text5", "Rossi Mario").esci("text5");
    b.scrivi("text6", "100").esci("text6").scrivi("text7", "22").esci("text7");
    b.rispondi({7}).premi("command1");
    EXPECT_EQ(b.testo("text1"), QStringLiteral("4"));
    EXPECT_TRUE(Record(sessione().is, ApriIS, ChiudiIS).empty());
    b.rispondi({6}).premi("command1");
    const auto voci = Record(sessione().is, ApriIS, ChiudiIS);
    ASSERT_EQ(voci.size(), 1u);
    EXPECT_EQ(voci[0].second.registro, QStringLiteral("4"));
    EXPECT_TRUE(voci[0].second.chiaveDocumento.startsWith(QStringLiteral("400123")));
    EXPECT_EQ(b.testo("text1"), QStringLiteral("4"));
}

}  // namespace
