// A picture of the main window as the user first sees it: menu bar, toolbar, status bar with the working year
// and the company. scripts/screenshot-main runs this test under a virtual X server and keeps the picture
// (PLIMO_SCHERMATA names the file); under the offscreen platform the window draws itself into the picture.
#include "finestre_prova.h"

#include "shell/ui/mdiform1.h"

#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QPixmap>
#include <QScreen>
#include <QThread>
#include <QToolBar>

namespace plimo {
namespace {

using Schermata = prova::FinestreProva;

TEST_F(Schermata, MainWindowWithMenuToolbarAndStatusBar) {
    sessione().codiceAzienda = QStringLiteral("AB");
    MDIForm1 finestra;
    finestra.resize(1100, 700);
    finestra.ImpostaAnnoLavoro(QStringLiteral("2026"));
    finestra.ImpostaRagioneSociale(QStringLiteral("Azienda di prova"));
    finestra.show();
    for (int i = 0; i < 20; ++i) {
        prova::elabora();
        QThread::msleep(20);
    }
    ASSERT_TRUE(finestra.menuBar()->isVisible());
    ASSERT_TRUE(finestra.findChild<QToolBar*>(QStringLiteral("Picture5"))->isVisible());
    ASSERT_TRUE(finestra.findChild<QWidget*>(QStringLiteral("XPPanel3"))->isVisible());

    // On a real display the screen's own pixels, frame and all; otherwise what the window draws.
    QPixmap immagine;
    if (QGuiApplication::platformName() == QLatin1String("xcb") && finestra.screen())
        immagine = finestra.screen()->grabWindow(0, finestra.frameGeometry().x(), finestra.frameGeometry().y(),
                                                 finestra.frameGeometry().width(), finestra.frameGeometry().height());
    if (immagine.isNull()) immagine = finestra.grab();
    ASSERT_FALSE(immagine.isNull());
    EXPECT_GE(immagine.width(), 1000);

    const QString file = QString::fromLocal8Bit(qgetenv("PLIMO_SCHERMATA"));
    if (!file.isEmpty()) {
        EXPECT_TRUE(immagine.save(file, "PNG")) << file.toStdString();
    }
}

}  // namespace
}  // namespace plimo
