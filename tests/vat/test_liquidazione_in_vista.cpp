// The settlement windows as the program shows them in its main window on a 1366x768 screen: ticking the
// ventilation box, which shows the receipts fields, leaves every control, OK included, in view.
#include "registri_prova.h"
#include "banco_prova.h"

#include "common/ui/registro_finestre.h"
#include "shell/ui/mdiform1.h"
#include "vat/ui/LIQIVA.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <gtest/gtest.h>
#include <memory>

using namespace plimo;
using namespace plimo::prova;

namespace {

class LiquidazioneInVista : public RegistriProva {};

TEST_F(LiquidazioneInVista, TickingVentilationKeepsEveryControlInView) {
    AssicuraApplicazioneFinestre();
    sessione().cartellaProgramma = cartella_.percorso();
    auto principale = std::make_unique<MDIForm1>();
    // Maximised on a 1366x768 desktop, under its task bar and title bar, with the menu, tool and status bars the
    // area keeps about 620 pixels of height.
    principale->setWindowState(Qt::WindowNoState);
    principale->resize(1366, 640);
    principale->show();
    QCoreApplication::processEvents();
    ASSERT_LE(principale->area()->viewport()->height(), 630);
    for (const char* chiave : {"e6", "e7"}) {
        SCOPED_TRACE(chiave);
        principale->EseguiComando(QLatin1String(chiave));
        QWidget* finestra = RegistroFinestre::istanza().finestra(QLatin1String(chiave) == "e6" ? "LIQIVA" : "LIQIVA1");
        ASSERT_NE(finestra, nullptr);
        QCoreApplication::processEvents();
        BancoProva banco(*finestra, servizi_);
        QMdiSubWindow* sotto = SottoFinestraDi(finestra);
        ASSERT_NE(sotto, nullptr);
        QMdiArea* area = sotto->mdiArea();
        banco.tasto("Check2", Qt::Key_Space);
        QCoreApplication::processEvents();
        ASSERT_TRUE(banco.campo<QCheckBox>("Check2")->isChecked());
        // Every control the user may reach stands whole inside what the area shows of the window.
        const auto* scorrimento = sotto->findChild<QScrollArea*>();
        ASSERT_NE(scorrimento, nullptr);
        const QWidget* mostrato = scorrimento->viewport();
        const QRect vista =
            QRect(mostrato->mapTo(area->viewport(), QPoint(0, 0)), mostrato->size()).intersected(area->viewport()->rect());
        for (QWidget* w : finestra->findChildren<QWidget*>()) {
            if (!w->isVisible() || !(qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w))) continue;
            const QRect dove(w->mapTo(area->viewport(), QPoint(0, 0)), w->size());
            EXPECT_TRUE(vista.contains(dove)) << w->objectName().toStdString();
        }
        EXPECT_TRUE(ChiudiFinestra(finestra));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

}  // namespace
