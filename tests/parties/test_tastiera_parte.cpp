// The supplier's entry window with the keyboard alone: Enter in a field saves nothing; Tab out of the last field
// reaches "&Registra" and Enter there saves, as Space does.
#include "parti_prova.h"

#include "banco_prova.h"
#include "parties/ui/finestra_parte.h"

namespace plimo::prova {
namespace {

using TastiFinestraParte = ConPiano;

TEST_F(TastiFinestraParte, InvioSulPulsanteRegistraInvioNelCampoNo) {
    AssicuraApplicazioneFinestre();
    regforn finestra;
    BancoProva banco(finestra, servizi);
    auto& pc = sessione().pc;
    banco.scrivi("text1", "Neri Forniture").esci("text1");
    banco.scrivi("saldoiniz", "10").tasto("saldoiniz", Qt::Key_Return);
    EXPECT_EQ(pc.cerca(RecPC::ChiaveDescrizione, "Neri Forniture"), Lettura::Assente);
    EXPECT_EQ(banco.testo("text1"), "Neri Forniture");

    const QStringList passi = banco.tab("saldoiniz", 1);
    ASSERT_EQ(passi.value(1), "command1");
    banco.tasto("command1", Qt::Key_Enter, Qt::KeypadModifier);
    ASSERT_EQ(pc.cerca(RecPC::ChiaveDescrizione, "Neri Forniture"), Lettura::Trovato);
    EXPECT_EQ(pc.r.saldoIniziale, 10);
    EXPECT_EQ(banco.testo("text1"), "");  // emptied for the next supplier
}

}  // namespace
}  // namespace plimo::prova
