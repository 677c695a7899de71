// The start-up as a person meets it: the splash, the main window, the company choice answered with the keys,
// and at the end a window that has the focus, with no click or Alt+Tab.
#include "avvio_prova.h"

#include "companies/file_di_una_riga.h"
#include "companies/ui/scelta.h"
#include "startup/ui/splash.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace plimo::prova {
namespace {

// The main window of the program as the start-up shows it: the splash closes once it is shown.
struct PrincipaleConSplash : FinestraProva {
    QWidget principale;
    QPointer<Splash> splash = new Splash;
    QString attivaNellaScelta, fuocoNellaScelta;  // the names of the active window and of the focus

    PrincipaleConSplash() {
        new QLineEdit(&principale);
        splash->setAttribute(Qt::WA_DeleteOnClose);
        splash->show();
        splash->activateWindow();
        QApplication::processEvents();
    }
    void mostra() override {
        FinestraProva::mostra();
        principale.show();
        splash->close();
        QApplication::processEvents();
    }
    void mostraSceltaAzienda() override {
        FinestraProva::mostraSceltaAzienda();
        SCELTA scelta(&principale);
        DialoghiProva dialoghi;
        scelta.impostaDialoghi(&dialoghi);
        // Once the choice waits for the user: Enter where the focus stands, as the keyboard sends it.
        QTimer::singleShot(0, &scelta, [&] {
            QApplication::processEvents();  // what the window system had to say before the user's key
            QWidget* attiva = QApplication::activeWindow();
            QWidget* dove = QApplication::focusWidget();
            attivaNellaScelta = attiva ? attiva->objectName() : QString();
            fuocoNellaScelta = dove ? dove->objectName() : QString();
            if (!dove) dove = &scelta;
            QKeyEvent invio(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
            QApplication::sendEvent(dove, &invio);
            if (scelta.isVisible()) scelta.reject();  // never left waiting
        });
        scelta.exec();
    }
};

TEST(FuocoAvvio, LaSceltaEPoiLaFinestraPrincipaleHannoIlFuoco) {
    AziendaDiProva installazione;
    azzeraSessione();  // as a program that has just started
    QTemporaryDir programma;
    ScriviRigaDiTesto(programma.filePath("rr"), installazione.cartella.percorso());
    TerminaProva termina;
    PrincipaleConSplash finestra;
    ASSERT_TRUE(Avvio(programma.path()));
    QApplication::processEvents();

    EXPECT_EQ(finestra.chiamate, (QStringList{"parametri", "mostra", "scelta"}));
    EXPECT_EQ(finestra.attivaNellaScelta, "SCELTA");
    EXPECT_EQ(finestra.fuocoNellaScelta, "Combo1");
    EXPECT_EQ(finestra.azienda, "Azienda di prova");  // one Enter chose the company preselected
    EXPECT_EQ(termina.volte, 0);
    EXPECT_EQ(QApplication::activeWindow(), &finestra.principale);
}

}  // namespace
}  // namespace plimo::prova
