// Enter held down in the password prompt answers once: the keyboard's repeats press its OK no more, so a wrong
// password with Enter held counts one wrong answer, not the six that end the program.
#include "avvio_prova.h"
#include "banco_prova.h"

#include "companies/password.h"
#include "companies/ui/pass.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace plimo::prova {
namespace {

// Enter pressed in the field and held for `ripetizioni` of the keyboard's repeats.
void InvioTenuto(QWidget* campo, int ripetizioni) {
    for (int i = 0; i <= ripetizioni; ++i) {
        QKeyEvent premuto(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), i > 0);
        QApplication::sendEvent(campo, &premuto);
    }
    QKeyEvent rilasciato(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(campo, &rilasciato);
}

TEST(InvioTenutoPassword, UnaRispostaSolaPerInvioTenuto) {
    AssicuraApplicazioneFinestre();
    ServiziProva servizi;
    TerminaProva termina;
    PASS prompt(CodificaPassword(QStringLiteral("Segreto")));
    BancoProva banco(prompt, servizi);
    banco.scrivi("text1", "sbagliata");
    InvioTenuto(banco.campo("text1"), 8);
    EXPECT_EQ(servizi.beep_, 1);
    EXPECT_EQ(termina.volte, 0);
    EXPECT_TRUE(prompt.isVisible());
    // The right one, with one Enter, opens.
    banco.scrivi("text1", "Segreto").tasto("text1", Qt::Key_Return);
    EXPECT_EQ(prompt.result(), QDialog::Accepted);
    EXPECT_EQ(termina.volte, 0);
}

}  // namespace
}  // namespace plimo::prova
