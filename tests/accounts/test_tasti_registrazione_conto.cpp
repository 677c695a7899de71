// The new-entry window of the chart with the keyboard alone: Tab follows the screen and stops on the chosen
// level, the arrows choose the level they move to, Esc closes the window from any control.
#include "banco_prova.h"
#include "piano_prova.h"

#include "accounts/ui/RPC.h"
#include "common/ui/campi/campo_importo.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

namespace plimo::prova {
namespace {

class TastiRegistrazioneConto : public ConPiano {};

TEST_F(TastiRegistrazioneConto, TabSegueLoSchermoEIFrecciScelgonoIlLivello) {
    RPC w;
    BancoProva banco(w, servizi);
    w.activateWindow();
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), w.Option3);  // the chosen level, never an option that is not chosen
    const QStringList sottoconto{"Option3", "List2", "text1", "text6", "command1", "Command3", "Option3"};
    EXPECT_EQ(banco.tab("Option3", 6), sottoconto);

    // Reached with Tab from the buttons, Left chooses "Conto" as it moves: the fields typed are emptied.
    banco.scrivi("text1", "Banca").scrivi("text6", "10");
    EXPECT_EQ(banco.tab("command1", 2).last(), "Option3");
    banco.tasto("Option3", Qt::Key_Left);
    EXPECT_EQ(banco.fuoco(), w.Option2);
    EXPECT_TRUE(w.Option2->isChecked());
    EXPECT_EQ(w.text1->text(), "");
    EXPECT_EQ(w.text6->text(), "");
    EXPECT_EQ(banco.tab("Option2", 6),
              QStringList({"Option2", "List1", "text1", "text6", "command1", "Command3", "Option2"}));

    banco.tasto("Option2", Qt::Key_Left);
    EXPECT_TRUE(w.Option1->isChecked());
    EXPECT_TRUE(w.Option5->isChecked());
    EXPECT_EQ(banco.tab("Option1", 6),
              QStringList({"Option1", "Option5", "text1", "text6", "command1", "Command3", "Option1"}));
    banco.tasto("Option1", Qt::Key_Right);
    EXPECT_TRUE(w.Option2->isChecked());
    banco.tasto("Option2", Qt::Key_Right);
    EXPECT_TRUE(w.Option3->isChecked());
    EXPECT_TRUE(w.List2->isVisible());
    EXPECT_EQ(banco.tab("Option3", 6), sottoconto);
}

TEST_F(TastiRegistrazioneConto, EscChiudeLaFinestraDaOgniControllo) {
    for (const char* nome : {"Option3", "List2", "text1", "text6", "command1"}) {
        SCOPED_TRACE(nome);
        RPC w;
        BancoProva banco(w, servizi);
        banco.scrivi("text1", "Banca");
        banco.tasto(nome, Qt::Key_Escape);
        EXPECT_FALSE(w.isVisible());
        EXPECT_TRUE(servizi.messaggi.empty());
    }
}

}  // namespace
}  // namespace plimo::prova
