// The open due dates of a collection reached with the keys: "S&cadenzario" puts the focus in the list, Tab reaches
// it from the counterpart without passing the rows, the rows keep their lines while it shows, and empty rows
// passed through leave the amount typed in the header. The deferred-VAT collection takes Tab in its own order,
// with its box and total beside the fields they belong to.
#include "banco_prova.h"
#include "prima_nota_prova.h"

#include "journal/ui/MCIF.h"
#include "journal/ui/MCIF55.h"

#include <QCoreApplication>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollArea>

#include <gtest/gtest.h>

using namespace plimo;
using namespace plimo::prova;

namespace {

class ScadenzarioConITasti : public ::testing::Test {
protected:
    void SetUp() override {
        AssicuraApplicazioneFinestre();
        PreparaAzienda(cartella_);
        ScriviScadenza(sessione().sd, ApriSD, ChiudiSD, 1, Rossi, "100045", "20240215", 10000, "");
        ScriviScadenza(sessione().sd, ApriSD, ChiudiSD, 2, Rossi, "100046", "20240220", 219600, "");
    }

    ServiziProva servizi_;
    CartellaProva cartella_;
};

TEST_F(ScadenzarioConITasti, TheListTakesTheFocusAndTheRowsKeepTheirLinesAndTheAmountTyped) {
    MCIF finestra;
    BancoProva banco(finestra, servizi_);
    auto* elenco = banco.campo<QListWidget>("List1");
    auto* righe = banco.campo<QScrollArea>("scorrimentorighe");
    banco.scrivi("text1", "20032024").esci("text1");
    banco.scrivi("text5", "Rossi Mario").esci("text5");
    banco.scrivi("text6", "2196").esci("text6");
    banco.scrivi("text7", "Cassa");
    EXPECT_EQ(banco.tab("text7", 1), (QStringList{"text7", "nfatt(0)"}));  // hidden, the list is no stop

    // Tab along two empty rows: the amount typed stays; an amount typed in a row sums the rows.
    const QStringList strada = banco.tab("nfatt(0)", 10);
    EXPECT_EQ(strada.mid(2, 9), (QStringList{"impfatt(0)", "abbuono(0)", "dscad(0)", "nfatt(1)", "dfatt(1)",
                                             "impfatt(1)", "abbuono(1)", "dscad(1)", "nfatt(2)"}));
    EXPECT_EQ(banco.testo("text6"), "2.196,00");
    banco.scrivi("impfatt(1)", "50").esci("impfatt(1)");
    EXPECT_EQ(banco.testo("text6"), "50,00");
    banco.scrivi("impfatt(1)", "").esci("impfatt(1)");
    EXPECT_EQ(banco.testo("text6"), "0,00");
    banco.scrivi("text6", "2196").esci("text6");

    // "S&cadenzario" from the rows: the list shows with the focus on its first line, the rows as tall as before.
    QCoreApplication::processEvents();
    const int altezzaRighe = righe->viewport()->height();
    banco.campo("nfatt(0)")->setFocus();
    banco.premi("Command5");
    finestra.layout()->activate();
    QCoreApplication::processEvents();
    ASSERT_TRUE(elenco->isVisible());
    EXPECT_EQ(banco.fuoco(), elenco);
    EXPECT_EQ(elenco->currentRow(), 0);
    EXPECT_EQ(righe->viewport()->height(), altezzaRighe);

    // Down and Enter: the second due date fills the first row, and the amount follows the rows.
    banco.tasto("List1", Qt::Key_Down).tasto("List1", Qt::Key_Return);
    EXPECT_EQ(banco.testo("nfatt(0)"), "46");
    EXPECT_EQ(banco.testo("impfatt(0)"), "2.196,00");
    EXPECT_EQ(banco.testo("text6"), "2.196,00");
    EXPECT_EQ(banco.fuoco(), elenco);

    // Shown, the list stands between the counterpart and the rows.
    EXPECT_EQ(banco.tab("text7", 2), (QStringList{"text7", "List1", "nfatt(0)"}));
    banco.premi("Command5");
    EXPECT_FALSE(elenco->isVisible());
    EXPECT_TRUE(servizi_.messaggi.empty()) << banco.ultimoMessaggio().toStdString();
}

TEST_F(ScadenzarioConITasti, ThePaymentsListTooIsReachedWithoutItsSixteenRows) {
    ScriviScadenza(sessione().sf, ApriSF, ChiudiSF, 1, Bianchi, "F-77", "20240215", 5000, "");
    MCPF finestra;
    BancoProva banco(finestra, servizi_);
    auto* righe = banco.campo<QScrollArea>("scorrimentorighe");
    banco.scrivi("text1", "20032024").esci("text1");
    banco.scrivi("text5", "Bianchi srl").esci("text5");
    banco.scrivi("text7", "Cassa").esci("text7");
    QCoreApplication::processEvents();
    const int altezzaRighe = righe->viewport()->height();
    banco.premi("Command5");
    finestra.layout()->activate();
    QCoreApplication::processEvents();
    EXPECT_EQ(banco.fuoco(), banco.campo("List1"));
    EXPECT_EQ(righe->viewport()->height(), altezzaRighe);
    banco.tasto("List1", Qt::Key_Return);
    EXPECT_EQ(banco.testo("impfatt(0)"), "50,00");
    EXPECT_EQ(banco.tab("text7", 2), (QStringList{"text7", "List1", "nfatt(0)"}));
}

TEST_F(ScadenzarioConITasti, TheDeferredVatCollectionTakesTabAsItsControlsStand) {
    for (LatoIncasso lato : {LatoIncasso::Clienti, LatoIncasso::Fornitori}) {
        SCOPED_TRACE(int(lato));
        FinestraIncassoIvaDifferita finestra(lato);
        BancoProva banco(finestra, servizi_);
        banco.scrivi("text1", "20022024");
        EXPECT_EQ(banco.tab("text1", 11), (QStringList{"text1", "text2", "text3", "Check1", "text4", "text5", "text7",
                                                       "List1", "command1", "command4", "text6", "List2"}));
        EXPECT_TRUE(banco.campo<QLineEdit>("text6")->isReadOnly());  // the sum of the items chosen
        // The box stands beside the document's date, the total beside the counterpart.
        const auto centro = [&](const char* nome) {
            const QWidget* w = banco.campo(QLatin1String(nome));
            return w->mapTo(&finestra, w->rect().center());
        };
        EXPECT_NEAR(centro("Check1").y(), centro("text3").y(), 4);
        EXPECT_GT(centro("Check1").x(), centro("text3").x());
        EXPECT_NEAR(centro("text6").y(), centro("text7").y(), 4);
        EXPECT_GT(centro("text6").x(), centro("text7").x());
        EXPECT_NEAR(centro("Label6").y(), centro("text7").y(), 4);
        EXPECT_LT(centro("text7").y(), centro("List1").y());
    }
}

}  // namespace
