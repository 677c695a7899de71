// The account view's hint "F5 ricerca facilitata": shown while the description field holds the focus, gone once
// Enter or Tab shows the entry (the field keeps the focus), and back when the user enters the field again.
#include "piano_prova.h"
#include "banco_prova.h"

#include "accounts/ui/finestre_voce.h"
#include "common/ui/campi/suggerimento.h"

#include <QCoreApplication>
#include <QLineEdit>

namespace plimo::prova {
namespace {

class SuggerimentoVistaConto : public ConPiano {};

TEST_F(SuggerimentoVistaConto, EnterOrTabClearsTheHintAndTheFieldKeepsTheFocus) {
    AssicuraApplicazioneFinestre();
    for (const int tasto : {int(Qt::Key_Return), int(Qt::Key_Enter), int(Qt::Key_Tab)}) {
        SCOPED_TRACE(tasto);
        VISPC finestra;
        BancoProva banco(finestra, servizi);
        finestra.activateWindow();
        QCoreApplication::processEvents();
        auto* campo = banco.campo<QLineEdit>("text1");
        prova::MossaVerso(campo, Qt::TabFocusReason);
        QCoreApplication::processEvents();
        ASSERT_EQ(SuggerimentoAttuale(), TestoSuggerimentoF5);
        banco.digita("text1", "Iva acquisti").tasto("text1", tasto);
        QCoreApplication::processEvents();
        EXPECT_EQ(SuggerimentoAttuale(), QString());
        EXPECT_EQ(banco.testo("Label4"), "Debiti");  // the entry is shown all the same
        EXPECT_EQ(banco.fuoco(), campo);
        // The neighbour: entering the field again shows the hint again.
        campo->clearFocus();
        prova::MossaVerso(campo, Qt::MouseFocusReason);
        QCoreApplication::processEvents();
        EXPECT_EQ(SuggerimentoAttuale(), TestoSuggerimentoF5);
    }
}

}  // namespace
}  // namespace plimo::prova
