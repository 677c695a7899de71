// The notebook and the notecards in the main window's area, moved by dragging their tab row with the mouse: the
// frame moves by the distance dragged, at the release, never above or left of the area's corner; the window
// stays whole inside its frame.
#include "banco_prova.h"
#include "cartella_prova.h"
#include "finestre_chiuse_prova.h"
#include "servizi_prova.h"
#include "archive/sessione.h"
#include "common/ui/registro_finestre.h"
#include "shell/ui/mdiform1.h"

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QTabBar>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>

#include <memory>

namespace plimo::prova {
namespace {

// The left button pressed at `da` over `w`, the mouse moved to `a` and the button released there, as the window
// system hands them to the window: every point in the coordinates `w` had when the press came.
void Trascina(QWidget* w, QPoint da, QPoint a) {
    QWidget* alto = w->window();
    QWindow* finestra = alto->windowHandle();
    ASSERT_NE(finestra, nullptr);
    const QPoint locale = w->mapTo(alto, QPoint(0, 0)), globale = w->mapToGlobal(QPoint(0, 0));
    const struct {
        QEvent::Type tipo;
        QPoint punto;
        Qt::MouseButtons premuti;
    } passi[] = {{QEvent::MouseButtonPress, da, Qt::LeftButton},
                 {QEvent::MouseMove, (da + a) / 2, Qt::LeftButton},
                 {QEvent::MouseMove, a, Qt::LeftButton},
                 {QEvent::MouseButtonRelease, a, Qt::NoButton}};
    for (const auto& p : passi) {
        QMouseEvent e(p.tipo, QPointF(locale + p.punto), QPointF(globale + p.punto),
                      p.tipo == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, p.premuti, Qt::NoModifier);
        QSpontaneKeyEvent::setSpontaneous(&e);
        QCoreApplication::instance()->notify(finestra, &e);
    }
    QCoreApplication::processEvents();
}

class NotesTrascinate : public ::testing::Test {
protected:
    void SetUp() override {
        AssicuraApplicazioneFinestre();
        sessione().cartellaProgramma = cartella.percorso();
        principale = std::make_unique<MDIForm1>();
        principale->setWindowState(Qt::WindowNoState);
        principale->resize(1366, 700);
        principale->show();
        QCoreApplication::processEvents();
    }
    void TearDown() override {
        principale.reset();
        ChiudiFinestreProva();
    }
    CartellaProva cartella;
    ServiziProva servizi;
    std::unique_ptr<MDIForm1> principale;
};

TEST_F(NotesTrascinate, LaRigaDelleSchedeSpostaLaCornice) {
    for (const char* nome : {"NOTES2", "NOTES"}) {
        SCOPED_TRACE(nome);
        QWidget* finestra = MostraFinestra(QLatin1String(nome));
        ASSERT_NE(finestra, nullptr);
        QCoreApplication::processEvents();
        QMdiSubWindow* cornice = SottoFinestraDi(finestra);
        ASSERT_NE(cornice, nullptr);
        ASSERT_EQ(cornice->mdiArea(), principale->area());
        cornice->move(150, 40);
        auto* schede = finestra->findChild<QTabBar*>(QStringLiteral("vaTabPro1"));
        ASSERT_NE(schede, nullptr);
        const QPoint dentro = finestra->mapTo(cornice, QPoint(0, 0));
        const QPoint scheda = schede->tabRect(0).center();

        Trascina(schede, scheda, scheda + QPoint(30, 100));
        EXPECT_EQ(cornice->pos(), QPoint(180, 140));
        EXPECT_EQ(finestra->mapTo(cornice, QPoint(0, 0)), dentro) << "the window stays where it was in its frame";

        // Towards the top left corner the frame stops at the area's corner.
        Trascina(schede, scheda, scheda - QPoint(500, 500));
        EXPECT_EQ(cornice->pos(), QPoint(0, 0));
        EXPECT_EQ(finestra->mapTo(cornice, QPoint(0, 0)), dentro);

        // A press and release in place moves nothing.
        Trascina(schede, scheda, scheda);
        EXPECT_EQ(cornice->pos(), QPoint(0, 0));
        EXPECT_TRUE(ChiudiFinestra(finestra));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Shown on its own, outside a main window, the notecards window moves itself.
TEST_F(NotesTrascinate, FinestraDaSola) {
    principale.reset();
    QWidget* finestra = MostraFinestra(QStringLiteral("NOTES2"));
    ASSERT_NE(finestra, nullptr);
    ASSERT_EQ(SottoFinestraDi(finestra), nullptr);
    ASSERT_TRUE(finestra->isWindow());
    finestra->move(150, 40);
    QCoreApplication::processEvents();
    auto* schede = finestra->findChild<QTabBar*>(QStringLiteral("vaTabPro1"));
    ASSERT_NE(schede, nullptr);
    const QPoint scheda = schede->tabRect(0).center();
    Trascina(schede, scheda, scheda + QPoint(30, 100));
    EXPECT_EQ(finestra->pos(), QPoint(180, 140));
}

}  // namespace
}  // namespace plimo::prova
