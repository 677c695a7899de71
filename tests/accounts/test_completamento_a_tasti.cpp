// The account view's field typed letter by letter: the proposal follows the letters that agree with it, another
// letter proposes anew, and Enter shows the entry proposed.
#include "piano_prova.h"
#include "banco_prova.h"

#include "accounts/ui/finestre_voce.h"

#include <QCoreApplication>
#include <QLineEdit>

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
    banco.digita("text1", "v");
    EXPECT_EQ(campo->text(), "Abbuoni su vendite");
    EXPECT_EQ(campo->selectedText(), "endite");
    banco.tasto("text1", Qt::Key_Return);
    EXPECT_EQ(banco.testo("Label18"), "0,00");
    EXPECT_EQ(servizi.beep_, 0);
}

}  // namespace
}  // namespace plimo::prova
