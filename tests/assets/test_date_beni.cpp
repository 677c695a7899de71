// The dates of the asset windows as the user corrects them with a click: the purchase date of a new asset and the
// disposal date start afresh on every entry, a loaded asset's purchase date stays; the date stored is always the
// one typed last.
#include "beni_prova.h"

#include "data_cliccata_prova.h"

#include "banco_prova.h"
#include "base/messaggio.h"
#include "assets/ui/finestra_bene.h"
#include "assets/ui/finestre_beni.h"
#include "assets/ui/griglia_piano.h"

#include <QCoreApplication>

namespace plimo::prova {
namespace {

using DateBeni = ConBeni;

TEST_F(DateBeni, ThePurchaseDateCorrectedWithAClickIsTheDateStoredAndPlanned) {
    AssicuraApplicazioneFinestre();
    REGBENE finestra;
    BancoProva banco(finestra, servizi);
    banco.scrivi("text1", "Tornio").esci("text1");
    CorreggiLaData(finestra, banco, "text4", "15032023", "17122024");
    EXPECT_EQ(banco.testo("text4"), "15/03/2023");
    banco.scrivi("text6", "1000").esci("text6");
    banco.scrivi("text9", "20").esci("text9");
    banco.premi("command1");
    auto* griglia = banco.campo<VistaPiano>("TDBGrid1");
    ASSERT_GT(griglia->model()->rowCount(), 1);
    EXPECT_EQ(griglia->model()->index(0, colonna_piano::Anno).data().toString(), "2023");
    banco.premi("command2");
    EXPECT_TRUE(servizi.messaggi.empty()) << servizi.messaggi.back().testo.toStdString();
    EXPECT_EQ(letto("00001").dataAcquisto, "15/03/2023");
    EXPECT_EQ(letto("00001").pianoAnno[0], 2023);
}

// The change window: Tab through the loaded purchase date keeps it; a click in its year types from the day.
TEST_F(DateBeni, TheChangedPurchaseDateIsTheDateTypedOverTheLoadedOne) {
    AssicuraApplicazioneFinestre();
    ASSERT_EQ(registra(bene("Furgone")), "00001");
    VARBENE finestra;
    BancoProva banco(finestra, servizi);
    finestra.activateWindow();
    banco.scrivi("text17", "Furgone").esci("text17");
    ASSERT_EQ(banco.testo("text4"), "15/06/2024");
    EXPECT_EQ(banco.tab("text3", 2), QStringList({"text3", "text4", "text5"}));
    EXPECT_EQ(banco.testo("text4"), "15/06/2024");
    CorreggiLaData(finestra, banco, "text4", "01072024");
    EXPECT_EQ(banco.testo("text4"), "01/07/2024");
    banco.premi("command2");
    EXPECT_TRUE(servizi.messaggi.empty()) << servizi.messaggi.back().testo.toStdString();
    EXPECT_EQ(letto("00001").dataAcquisto, "01/07/2024");
}

TEST_F(DateBeni, TheDisposalDateCorrectedWithAClickIsTheDateStored) {
    AssicuraApplicazioneFinestre();
    ASSERT_EQ(registra(bene("Furgone")), "00001");
    DIMISBENE finestra;
    BancoProva banco(finestra, servizi);
    banco.scrivi("text17", "Furgone").esci("text17");
    CorreggiLaData(finestra, banco, "text4", "16062024", "20062024");
    EXPECT_EQ(banco.testo("text4"), "16/06/2024");
    banco.rispondi({risposta::Si}).premi("command1");
    ASSERT_EQ(servizi.messaggi.size(), 1u);  // the question alone
    const RecBA r = letto("00001");
    EXPECT_EQ(r.dismesso, 1);
    EXPECT_EQ(r.dataDismissione, "16/06/2024");
    EXPECT_EQ(banco.testo("text4"), "__/__/____");  // emptied for the next disposal
}

}  // namespace
}  // namespace plimo::prova
