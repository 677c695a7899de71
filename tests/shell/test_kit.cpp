// The window kit: rows named by their control names, the OK / Annulla row, and windows opened at a size where
// nothing they show is cut and, as dialogs, centred on the main window.
#include "finestre_prova.h"

#include "common/ui/kit/dimensioni.h"
#include "common/ui/kit/modulo.h"
#include "common/ui/registro_finestre.h"

#include <QDialog>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QTreeWidget>

using namespace plimo;

namespace {

using KitProva = prova::FinestreProva;

TEST_F(KitProva, AWindowOpensWithNothingCut) {
    QWidget finestra;
    finestra.setWindowTitle(QStringLiteral("Ricostruzione progressivi e stampa del piano dei conti"));
    kit::Modulo modulo(&finestra);
    auto* text1 = modulo.riga<QLineEdit>(QStringLiteral("Salto righe prima della stampa della 1° riga:"),
                                         QStringLiteral("Label1"), QStringLiteral("text1"), 40);
    modulo.riga<QLineEdit>(QStringLiteral("Città:"), QStringLiteral("Label2"), QStringLiteral("text2"));
    auto* albero = new QTreeWidget(&finestra);
    albero->setHeaderHidden(true);
    new QTreeWidgetItem(albero, {QStringLiteral("Ricostruzione progressivi dei sottoconti, dei conti e dei mastri")});
    modulo.rigaIntera(albero);
    const kit::Pulsanti pulsanti = kit::OkAnnulla(&finestra);
    modulo.rigaIntera(pulsanti.riga);
    EXPECT_EQ(finestra.findChild<QLineEdit*>("text1"), text1);
    EXPECT_EQ(text1->maxLength(), 40);
    EXPECT_EQ(pulsanti.ok->objectName(), "command1");
    EXPECT_EQ(pulsanti.annulla->text(), "&Annulla");

    kit::Dimensiona(&finestra);
    finestra.show();
    for (QLabel* l : finestra.findChildren<QLabel*>())
        EXPECT_GE(l->width(), l->fontMetrics().horizontalAdvance(l->text())) << l->text().toStdString();
    EXPECT_GE(finestra.width(), kit::LarghezzaTitolo(&finestra, finestra.windowTitle()));
    EXPECT_GE(text1->width(), text1->fontMetrics().horizontalAdvance(QString(40, u'x')));
    const QString voce = albero->topLevelItem(0)->text(0);
    EXPECT_GE(albero->viewport()->width(), albero->fontMetrics().horizontalAdvance(voce));
}

TEST_F(KitProva, ADialogOpensCentredOnTheMainWindow) {
    QMainWindow principale;
    principale.setGeometry(200, 150, 700, 500);
    principale.show();
    QDialog dialogo(&principale);
    dialogo.resize(300, 100);
    PreparaFinestra(&dialogo, {Posto::Centro});
    const QPoint centro = dialogo.frameGeometry().center();
    EXPECT_NEAR(centro.x(), principale.frameGeometry().center().x(), 2);
    EXPECT_NEAR(centro.y(), principale.frameGeometry().center().y(), 2);
}

}  // namespace
