// The collection window driven through its fields, and the credit-note dialog's buttons.
#include "banco_prova.h"
#include "prima_nota_prova.h"

#include "journal/ui/MCIF.h"

#include <QListWidget>
#include <gtest/gtest.h>

using namespace plimo;
using namespace plimo::prova;

namespace {

class FinestreIncasso : public ::testing::Test {
protected:
    void SetUp() override {
        AssicuraApplicazioneFinestre();
        PreparaAzienda(cartella_);
        sessione().param.r.completamentoAutomatico = 1;
        // The customer's search key, by which the type-ahead of the customer field finds it.
        auto& pc = sessione().pc;
        pc.r2 = LeggiConto(Rossi);
        pc.r2.ricercaTipo = QStringLiteral("cRossi Mario");
        ASSERT_EQ(pc.put(Rossi, PutRiscrivi), 0);
        ScriviScadenza(sessione().sd, ApriSD, ChiudiSD, 1, Rossi, "100045", "20240215", 10000, "");
        ScriviScadenza(sessione().sd, ApriSD, ChiudiSD, 2, Rossi, "100046", "20240220", -2000, "");
        ScriviScadenza(sessione().sd, ApriSD, ChiudiSD, 3, Rossi, "100047", "20240225", -3000, "");
    }

    static std::vector<RecSD> Scadenze() { return TuttiIRecord(sessione().sd, ApriSD, ChiudiSD); }

    ServiziProva servizi_;
    CartellaProva cartella_;
};

TEST_F(FinestreIncasso, ACollectionTypedAndChosenFromTheListIsSavedAndSettlesItsDueDate) {
    MCIF finestra;
    BancoProva banco(finestra, servizi_);
    EXPECT_EQ(banco.testo("text4"), "Incasso fattura");
    banco.scrivi("text1", "20032024").esci("text1");
    banco.scrivi("text5", "Ros").esci("text5");
    EXPECT_EQ(banco.testo("text5"), "Rossi Mario");
    EXPECT_EQ(finestra.contoParte(), Rossi);
    auto* elenco = banco.campo<QListWidget>("List1");
    ASSERT_EQ(elenco->count(), 3);
    EXPECT_FALSE(elenco->isVisible());
    EXPECT_EQ(elenco->item(0)->data(Qt::UserRole).toString(), "00000001");
    EXPECT_EQ(elenco->item(0)->text(), "45      15/01/2024         100,00   15/02/2024          00000001");
    banco.premi("Command5");
    EXPECT_TRUE(elenco->isVisible());

    finestra.scegliScadenza(1);  // a credit note fills no row
    EXPECT_TRUE(banco.testo("impfatt(0)").isEmpty());
    finestra.scegliScadenza(0);
    finestra.scegliScadenza(0);  // one due date fills one row
    EXPECT_EQ(banco.testo("nfatt(0)"), "45");
    EXPECT_EQ(banco.testo("dfatt(0)"), "15/01/2024");
    EXPECT_EQ(banco.testo("impfatt(0)"), "100,00");
    EXPECT_EQ(banco.testo("dscad(0)"), "15/02/2024");
    EXPECT_TRUE(banco.testo("impfatt(1)").isEmpty());
    EXPECT_EQ(banco.testo("text6"), "100,00");
    banco.scrivi("text6", "5").tasto("text6", Qt::Key_F6);
    EXPECT_EQ(banco.testo("text6"), "100,00");

    banco.scrivi("text7", "Cassa").esci("text7");
    // Without credit notes left, the save offers none.
    ApriSD();
    ASSERT_EQ(sessione().sd.elimina(QStringLiteral("00000002")), 0);
    ASSERT_EQ(sessione().sd.elimina(QStringLiteral("00000003")), 0);
    ChiudiSD();
    banco.premi("command1");
    EXPECT_TRUE(servizi_.messaggi.empty()) << servizi_.messaggi.front().testo.toStdString();

    const auto righe = RigheGiornaleScritte();
    ASSERT_EQ(righe.size(), 2u);
    EXPECT_EQ(righe[0].conto, Cassa);
    EXPECT_EQ(InCentesimi(righe[0].importoDare), 10000);
    EXPECT_EQ(righe[1].conto, Rossi);
    EXPECT_EQ(righe[1].riferimentoPartita, Rossi + "20240115000045");
    EXPECT_EQ(Scadenze().front().dataSaldo, "20240320");
    EXPECT_TRUE(ContabilitaCoerente());
    // Cleared for the next collection; the date and the description stay.
    EXPECT_EQ(banco.testo("text1"), "20/03/2024");
    EXPECT_EQ(banco.testo("text4"), "Incasso fattura");
    EXPECT_TRUE(banco.testo("text5").isEmpty());
    EXPECT_TRUE(banco.testo("impfatt(0)").isEmpty());
    EXPECT_FALSE(elenco->isVisible());
    // The counterpart comes back for the customer.
    banco.scrivi("text5", "Rossi Mario").esci("text5");
    EXPECT_EQ(banco.testo("text7"), "Cassa");
    EXPECT_EQ(elenco->count(), 0);  // the due date is settled
}

TEST_F(FinestreIncasso, TheCreditNoteDialogDeletesOnlyTheSelectedOnesOnceAnItemWasChosen) {
    FinestraNoteCredito dialogo(LatoIncasso::Clienti, Rossi);
    BancoProva banco(dialogo, servizi_);
    EXPECT_EQ(dialogo.objectName(), "SCADNC2");
    auto* elenco = banco.campo<QListWidget>("List1");
    ASSERT_EQ(elenco->count(), 2);
    banco.premi("command1");  // nothing chosen yet: the dialog stays
    EXPECT_EQ(Scadenze().size(), 3u);
    EXPECT_EQ(dialogo.result(), 0);
    elenco->setCurrentItem(elenco->item(1));
    elenco->item(1)->setSelected(true);
    elenco->item(0)->setSelected(false);
    banco.premi("command1");
    EXPECT_EQ(dialogo.result(), QDialog::Accepted);
    const auto scadenze = Scadenze();
    ASSERT_EQ(scadenze.size(), 2u);
    EXPECT_EQ(scadenze[1].numeroFattura, "100046");
}

}  // namespace
