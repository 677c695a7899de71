// The chart's windows with the keys: the account view's field typed letter by letter (the proposal follows the
// letters that agree with it, another letter proposes anew, Enter shows the entry proposed) and the arrows in
// the new entry's option groups.
#include "piano_prova.h"
#include "banco_prova.h"

#include "accounts/ui/RPC.h"
#include "accounts/ui/finestre_voce.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QRadioButton>

namespace plimo::prova {
namespace {

using CompletamentoATasti = ConPiano;

TEST_F(CompletamentoATasti, LaVistaDelContoSegueLeLettereDigitate) {
    AssicuraApplicazioneFinestre();
    VISPC finestra;
    BancoProva banco(finestra, servizi);
    finestra.activateWindow();
    QCoreApplication::processEvents();
    auto* campo = banco.campo<QLineEdit>("text1");
    banco.scrivi("text1", "abbuoni su ");
    EXPECT_EQ(campo->text(), "Abbuoni su acquisti");
    EXPECT_EQ(campo->selectionStart(), 11);
    // The key right after a completion replaces the selected tail and is not completed; the next one searches.
    banco.digita("text1", "v");
    EXPECT_EQ(campo->text(), "Abbuoni su v");
    EXPECT_FALSE(campo->hasSelectedText());
    banco.digita("text1", "e");
    EXPECT_EQ(campo->text(), "Abbuoni su vendite");
    EXPECT_EQ(campo->selectedText(), "ndite");
    banco.tasto("text1", Qt::Key_Return);
    EXPECT_EQ(banco.testo("Label18"), "0,00");
    EXPECT_EQ(servizi.beep_, 0);
}

// The kind of a new entry chosen with the arrows, as in every option group; the nature beside it stays.
TEST_F(CompletamentoATasti, LeFrecceScelgonoIlTipoDellaVoce) {
    AssicuraApplicazioneFinestre();
    RPC finestra;
    BancoProva banco(finestra, servizi);
    auto scelto = [&banco](const char* nome) { return banco.campo<QRadioButton>(QString::fromLatin1(nome))->isChecked(); };
    banco.premi("Option1").premi("Option5");
    banco.tasto("Option1", Qt::Key_Right);
    EXPECT_TRUE(scelto("Option2"));
    banco.tasto("Option2", Qt::Key_Down);
    EXPECT_TRUE(scelto("Option3"));
    EXPECT_EQ(banco.fuoco(), banco.campo("Option3"));
    banco.tasto("Option3", Qt::Key_Down);  // the last of its group
    EXPECT_TRUE(scelto("Option3"));
    EXPECT_EQ(banco.fuoco(), banco.campo("Option3"));
    EXPECT_TRUE(scelto("Option5"));
}

}  // namespace
}  // namespace plimo::prova
