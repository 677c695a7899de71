// A pick list chooses its current line with Enter or Space, yet a name typed into it to find a line takes its
// blanks as letters: "rossi m" reaches "Rossi Mario" and chooses nothing until Enter, as a Space typed alone does.
#include "banco_prova.h"

#include "common/ui/kit/tasti.h"

#include <QListWidget>
#include <QVBoxLayout>

using namespace plimo;
using namespace plimo::prova;

TEST(SpazioNellaLista, UnNomeDigitatoConLoSpazioTrovaLaRigaSenzaSceglierla) {
    AssicuraApplicazioneFinestre();
    ServiziProva servizi;
    QWidget finestra;
    auto* lista = new QListWidget(&finestra);
    lista->setObjectName(QStringLiteral("List1"));
    lista->addItems({QStringLiteral("Bianchi srl"), QStringLiteral("Rossi Andrea"), QStringLiteral("Rossi Mario")});
    (new QVBoxLayout(&finestra))->addWidget(lista);
    kit::ListaDiScelta(lista);
    QStringList scelte;
    QObject::connect(lista, &QListWidget::doubleClicked, lista,
                     [&](const QModelIndex& i) { scelte << i.data().toString(); });
    BancoProva banco(finestra, servizi);
    banco.tab("List1", 0);
    lista->setCurrentRow(0);
    banco.digita("List1", "rossi m");
    EXPECT_EQ(scelte, QStringList{});
    EXPECT_EQ(lista->currentItem()->text(), "Rossi Mario");
    banco.tasto("List1", Qt::Key_Return);
    EXPECT_EQ(scelte, QStringList{"Rossi Mario"});
    // After a move with the arrows, a Space chooses the line it stands on.
    banco.tasto("List1", Qt::Key_Up).digita("List1", " ");
    EXPECT_EQ(scelte, (QStringList{"Rossi Mario", "Rossi Andrea"}));
}
