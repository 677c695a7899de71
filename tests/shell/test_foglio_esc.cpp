// Esc on a Yes/No box closes it without an answer (0): no destructive answer may follow. The spreadsheet's
// closing question "Uscire senza registrare il foglio ..." (Yes leaves and loses the sheet) must keep the window
// and its sheet on Esc as on "NO".
#include "banco_prova.h"
#include "cartella_prova.h"
#include "servizi_prova.h"

#include "common/foglio/riempimento.h"
#include "spreadsheet/ui/foglio.h"
#include "spreadsheet/ui/foglio_vista.h"

#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace plimo {
namespace {

TEST(FoglioEsc, EscOnTheSpreadsheetsLeaveWithoutSavingKeepsTheSheet) {
    prova::AssicuraApplicazioneFinestre();
    prova::ServiziProva servizi;
    prova::CartellaProva cartella;
    ASSERT_TRUE(QDir(cartella.percorso()).mkpath("Temp"));
    Foglio::impostaDialoghiSenzaAttesa(true);
    Foglio* f = Foglio::carica();
    QCoreApplication::processEvents();
    ASSERT_NE(f, nullptr);
    f->F1Book1().impostaCellaAttiva(1, 1);
    TabellaFoglio* t = f->tabella();
    QKeyEvent primo(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("x"));
    QCoreApplication::sendEvent(t, &primo);
    QLineEdit* editor = t->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("x"));
    QKeyEvent invio(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(editor, &invio);
    QCoreApplication::processEvents();
    servizi.risposte = {0};  // Esc on the box
    EXPECT_FALSE(f->close());
    ASSERT_EQ(servizi.messaggi.size(), 1u);
    EXPECT_EQ(servizi.messaggi[0].testo, QStringLiteral("Uscire senza registrare il foglio Foglio1"));
    EXPECT_EQ(Foglio::istanza(), f);
    EXPECT_EQ(f->F1Book1().testo(1, 1), QStringLiteral("x"));
    servizi.risposte = {6};
    f->close();
    delete Foglio::istanza();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ImpostaFinestraFoglio(nullptr);
    Foglio::impostaDialoghiSenzaAttesa(false);
}

}  // namespace
}  // namespace plimo
