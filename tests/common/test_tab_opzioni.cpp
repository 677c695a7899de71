// Tab stops on the chosen option of each group only, in any window: Tab and Shift+Tab enter a group once, on the
// option chosen, the arrows move from it, and the stop follows the choice; a group with none chosen keeps a stop
// on each option (entered once all the same), and an option the window took out of the Tab order stays out.
#include "banco_prova.h"

#include "common/ui/kit/scelte.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace plimo;
using namespace plimo::prova;

namespace {

struct FinestraOpzioni : QWidget {
    QLineEdit* campo = new QLineEdit(this);
    QList<QRadioButton*> livello = kit::Opzioni(this, {{"Mastro", "a1"}, {"Conto", "a2"}, {"Sottoconto", "a3"}});
    QList<QRadioButton*> natura = kit::Opzioni(this, {{"Patrimoniale", "b1"}, {"Economico", "b2"}});
    QList<QRadioButton*> fuori = kit::Opzioni(this, {{"Uno", "c1"}, {"Due", "c2"}});
    QPushButton* ok = new QPushButton(QStringLiteral("OK"), this);
    FinestraOpzioni() {
        campo->setObjectName(QStringLiteral("campo"));
        ok->setObjectName(QStringLiteral("ok"));
        auto* l = new QVBoxLayout(this);
        l->addWidget(campo);
        l->addWidget(kit::Gruppo(this, livello));
        l->addWidget(kit::Gruppo(this, natura));
        l->addWidget(kit::Gruppo(this, fuori));
        l->addWidget(ok);
        livello[1]->setChecked(true);
        fuori[0]->setChecked(true);
        for (QRadioButton* r : fuori) r->setFocusPolicy(Qt::NoFocus);
    }
};

TEST(TabOpzioni, TabEntraInUnGruppoUnaVoltaSullOpzioneScelta) {
    AssicuraApplicazioneFinestre();
    ServiziProva servizi;
    FinestraOpzioni w;
    BancoProva banco(w, servizi);
    EXPECT_EQ(banco.tab("campo", 4), QStringList({"campo", "a2", "b1", "ok", "campo"}));
    for (int i = 0; i < 2; ++i) banco.tasto(banco.fuoco()->objectName(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_NE(banco.fuoco(), w.ok);
    banco.tasto(banco.fuoco()->objectName(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(banco.fuoco(), w.livello[1]);

    // The arrows choose from there; the stop moves with the choice, whichever way it was made.
    banco.tasto("a2", Qt::Key_Down);
    EXPECT_TRUE(w.livello[2]->isChecked());
    EXPECT_EQ(banco.tab("campo", 2), QStringList({"campo", "a3", "b1"}));
    banco.tasto("b1", Qt::Key_Right);
    EXPECT_TRUE(w.natura[1]->isChecked());
    EXPECT_EQ(banco.fuoco(), w.natura[1]);
    w.livello[0]->setChecked(true);
    EXPECT_EQ(banco.tab("campo", 3), QStringList({"campo", "a1", "b2", "ok"}));
    banco.tasto("a1", Qt::Key_Up);  // the first of its group: nothing moves
    EXPECT_TRUE(w.livello[0]->isChecked());
    // A click still puts the focus on an option not chosen, and chooses it.
    banco.clicca("a3");
    EXPECT_TRUE(w.livello[2]->isChecked());
    EXPECT_EQ(banco.fuoco(), w.livello[2]);
}

}  // namespace
