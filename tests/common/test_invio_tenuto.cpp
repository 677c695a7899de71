// Enter held down on a focused button presses it once, as Space does: the keyboard's repeats press nothing more,
// so a held Enter on a save never saves twice; Enter pressed again presses again.
#include "banco_prova.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

using namespace plimo;
using namespace plimo::prova;

TEST(InvioTenuto, SulPulsantePremeUnaVoltaSola) {
    AssicuraApplicazioneFinestre();
    ServiziProva servizi;
    QDialog d;
    auto* registra = new QPushButton(QStringLiteral("&Registra"), &d);
    registra->setObjectName(QStringLiteral("registra"));
    (new QVBoxLayout(&d))->addWidget(registra);
    int premuti = 0;
    QObject::connect(registra, &QPushButton::clicked, &d, [&] { ++premuti; });
    BancoProva banco(d, servizi);
    banco.tab("registra", 0);
    for (const int tasto : {int(Qt::Key_Return), int(Qt::Key_Enter)}) {
        SCOPED_TRACE(tasto);
        premuti = 0;
        const Qt::KeyboardModifiers mod = tasto == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
        // Pressed, held (two repeats), released; then pressed once more.
        for (const bool ripetuto : {false, true, true}) {
            QKeyEvent premuto(QEvent::KeyPress, tasto, mod, QStringLiteral("\r"), ripetuto);
            QApplication::sendEvent(registra, &premuto);
        }
        EXPECT_EQ(premuti, 1);
        banco.tasto("registra", tasto, mod);
        EXPECT_EQ(premuti, 2);
    }
}
