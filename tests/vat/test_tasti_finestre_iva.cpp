// The VAT windows with the keyboard alone: the VAT code table saved only by its button (Enter in a field saves
// nothing, Enter on a focused button presses it, the keypad's point types the rate's comma), the register
// print window's buttons, Tab out of its register field that refuses other keys, and the arrows that choose in
// an option group.
#include "registri_prova.h"
#include "banco_prova.h"

#include "vat/ui/LIQIVA.h"
#include "vat/ui/STRIV.h"
#include "vat/ui/rtiva.h"

#include <QLineEdit>
#include <QRadioButton>

using namespace plimo;
using namespace plimo::prova;

namespace {

class TastiFinestreIva : public RegistriProva {
protected:
    void SetUp() override {
        RegistriProva::SetUp();
        AssicuraApplicazioneFinestre();
        sessione().dataOdierna = QStringLiteral("15/03/2024");
    }
    // The code stored on row `riga` of the table.
    static QString codiceSalvato(const char* riga) {
        EXPECT_FALSE(ApriCIVA());
        if (sessione().civa.trova(ChiaveNome, QString::fromLatin1(riga)) != 0) return QStringLiteral("?");
        return sessione().civa.r.codice;
    }
};

TEST_F(TastiFinestreIva, LaTabellaSiRegistraSoloDalPulsante) {
    rtiva finestra;
    BancoProva banco(finestra, servizi_);
    banco.scrivi("Text1(20)", "K").tasto("Text1(20)", Qt::Key_Return);
    // The keypad's point types the comma of the rate.
    banco.scrivi("text2(20)", "4").tasto("text2(20)", Qt::Key_Period, Qt::KeypadModifier).digita("text2(20)", "5");
    EXPECT_EQ(banco.testo("text2(20)"), "4,5");
    banco.tasto("text2(20)", Qt::Key_Enter, Qt::KeypadModifier);
    banco.scrivi("Text4(20)", "Kappa").tasto("Text4(20)", Qt::Key_Return);
    banco.campo("Check1(20)")->setFocus();
    banco.tasto("Check1(20)", Qt::Key_Return);
    EXPECT_TRUE(finestra.isVisible());
    EXPECT_EQ(codiceSalvato("20"), QString());

    // Annulla focused and Enter: closed, nothing written.
    {
        rtiva altra;
        BancoProva secondo(altra, servizi_);
        secondo.scrivi("Text1(21)", "Z");
        ASSERT_EQ(secondo.tab("Text4(35)", 2).value(2), "Command2");
        secondo.tasto("Command2", Qt::Key_Return);
        EXPECT_EQ(altra.result(), QDialog::Rejected);
        EXPECT_FALSE(altra.isVisible());
        EXPECT_EQ(codiceSalvato("21"), QString());
    }

    // Tab from the last field reaches "&Registra"; Enter there saves the whole table and closes.
    ASSERT_EQ(banco.tab("Text4(35)", 1).value(1), "command1");
    banco.tasto("command1", Qt::Key_Return);
    EXPECT_EQ(finestra.result(), QDialog::Accepted);
    EXPECT_EQ(codiceSalvato("20"), "K");
    EXPECT_EQ(sessione().civa.r.aliquota, 4.5);
    EXPECT_EQ(codiceSalvato("01"), "22");  // the rows not touched are written as they were
    EXPECT_TRUE(servizi_.messaggi.empty());
}

TEST_F(TastiFinestreIva, InvioSuAnnullaChiudeLaStampaDelRegistro) {
    STRIV finestra;
    BancoProva banco(finestra, servizi_);
    banco.campo("Command2")->setFocus();
    banco.tasto("Command2", Qt::Key_Return);
    EXPECT_FALSE(finestra.isVisible());
    EXPECT_TRUE(servizi_.messaggi.empty());
}

// "Registro:" takes the digits 1-9 only, yet Tab and Shift+Tab leave it as any field; leaving it rebuilds the
// title.
TEST_F(TastiFinestreIva, TabEShiftTabEsconoDalRegistro) {
    STRIV finestra;
    BancoProva banco(finestra, servizi_);
    banco.scrivi("Text1", "2");
    const QStringList passi = banco.tab("Text1", 1);
    ASSERT_EQ(passi.size(), 2);
    EXPECT_NE(passi[1], "Text1");
    EXPECT_EQ(banco.testo("text50"), QStringLiteral("REGISTRO IVA VENDITE 2   Mese: Marzo  Anno: 2024"));
    banco.tasto(passi[1], Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(banco.fuoco(), banco.campo("Text1"));
    banco.tasto("Text1", Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_NE(banco.fuoco(), banco.campo("Text1"));
    EXPECT_EQ(servizi_.beep_, 0);
    banco.digita("Text1", "x");
    EXPECT_EQ(servizi_.beep_, 1);
}

// The arrows in an option group move to the option before or after and choose it, in the register print (whose
// title follows the month) and in the settlement, whose groups share one frame.
TEST_F(TastiFinestreIva, LeFrecceScelgonoLOpzione) {
    auto scelto = [](BancoProva& b, const char* nome) { return b.campo<QRadioButton>(QString::fromLatin1(nome))->isChecked(); };
    {
        STRIV finestra;
        BancoProva banco(finestra, servizi_);
        banco.tasto("mese3", Qt::Key_Down);
        EXPECT_TRUE(scelto(banco, "mese4"));
        EXPECT_EQ(banco.fuoco(), banco.campo("mese4"));
        EXPECT_EQ(banco.testo("text50"), QStringLiteral("REGISTRO IVA VENDITE 1   Mese: Aprile  Anno: 2024"));
        banco.tasto("mese4", Qt::Key_Left);
        EXPECT_TRUE(scelto(banco, "mese3"));
    }
    LIQIVA finestra;
    BancoProva banco(finestra, servizi_);
    banco.tasto("mese3", Qt::Key_Up);
    EXPECT_TRUE(scelto(banco, "mese2"));
    EXPECT_TRUE(scelto(banco, "trim1"));  // the quarters stay as they were
    banco.campo("trim1")->setFocus();
    banco.tasto("trim1", Qt::Key_Up);  // the first of its group: nothing moves
    EXPECT_TRUE(scelto(banco, "trim1"));
    EXPECT_EQ(banco.fuoco(), banco.campo("trim1"));
    banco.tasto("Option1", Qt::Key_Right);
    EXPECT_TRUE(scelto(banco, "Option2"));
    EXPECT_TRUE(banco.campo("Check5")->isEnabled());  // as a click on "Trimestrale"
}

}  // namespace
