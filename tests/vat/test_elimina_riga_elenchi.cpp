// The VAT communication lists: "Elimina riga" after a row chosen with the mouse or the keyboard, answered No and
// then Sì, removes the row chosen and keeps the choice on the row that takes its place.
#include "../vatcomm/elenchi_prova.h"
#include "banco_prova.h"

#include "vatcomm/ui/ELENCO.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QTableView>
#include <QTabWidget>

#include <algorithm>
#include <string>
#include <vector>

using namespace plimo;
using namespace plimo::prova;

namespace {

class ElencoEliminaRiga : public ConElenchi {};

std::vector<int> RigheScelte(QTableView* v) {
    std::vector<int> r;
    for (const QModelIndex& i : v->selectionModel()->selectedRows()) r.push_back(i.row());
    std::sort(r.begin(), r.end());
    return r;
}

// A row chosen with the mouse: "Elimina riga" answered No keeps the rows and the choice; answered Sì twice it
// removes the row and then the one that took its place.
TEST_F(ElencoEliminaRiga, EliminaRigaDopoUnClicERispostaNo) {
    ELENCO finestra;
    BancoProva banco(finestra, servizi);
    finestra.activateWindow();
    QCoreApplication::processEvents();
    auto nomi = [&] {
        QStringList n;
        for (const RigaElenco& r : finestra.elenco(SezioneElenco::FE)) n << r.celle[0];
        return n;
    };
    for (const char* nome : {"A", "B", "C", "D"}) {
        RigaElenco r = RigaElenco::vuota(12);
        r.imposta(0, QLatin1String(nome));
        finestra.elenco(SezioneElenco::FE).push_back(r);
    }
    finestra.aggiornaElenco(SezioneElenco::FE);
    auto* fe = banco.campo<QTableView>("XPLV1");
    auto* schede = banco.campo<QTabWidget>("TabPro1");
    for (int i = 0; i < schede->count(); ++i)
        if (schede->widget(i)->isAncestorOf(fe)) schede->setCurrentIndex(i);
    QCoreApplication::processEvents();
    const QPoint dove = fe->visualRect(fe->model()->index(1, 0)).center();
    QWidget* sotto = finestra.childAt(fe->viewport()->mapTo(&finestra, dove));
    ASSERT_EQ(sotto, fe->viewport()) << (sotto ? sotto->objectName().toStdString() : std::string("nothing"))
                                    << " visible " << fe->isVisible() << " at " << dove.x() << "," << dove.y();
    ClicDelMouse(fe->viewport(), dove);
    ASSERT_EQ(RigheScelte(fe), std::vector<int>{1});
    banco.rispondi({risposta::No}).premi("command4");
    EXPECT_EQ(nomi(), (QStringList{"A", "B", "C", "D"}));
    EXPECT_EQ(RigheScelte(fe), std::vector<int>{1});
    banco.rispondi({risposta::Si}).premi("command4");
    EXPECT_EQ(nomi(), (QStringList{"A", "C", "D"}));
    EXPECT_EQ(RigheScelte(fe), std::vector<int>{1});
    banco.rispondi({risposta::Si}).premi("command4");
    EXPECT_EQ(nomi(), (QStringList{"A", "D"}));
    // The keyboard moves the choice: Down, then "Elimina riga".
    fe->setFocus();
    QKeyEvent giu(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QCoreApplication::sendEvent(fe, &giu);
    ASSERT_EQ(RigheScelte(fe), std::vector<int>{1});
    banco.rispondi({risposta::Si}).premi("command4");
    EXPECT_EQ(nomi(), (QStringList{"A"}));
    EXPECT_EQ(RigheScelte(fe), std::vector<int>{0});
}


}  // namespace
