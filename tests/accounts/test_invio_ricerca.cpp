// The search dialog of the chart with the keyboard: the line reached with the arrows and chosen with Enter (or
// the keypad's Enter) gives what a double click on the same line gives.
#include "piano_prova.h"
#include "banco_prova.h"

#include "common/ui/campi/ricerca_dialogo.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>

namespace plimo::prova {
namespace {

// Both helpers below hand their events straight to a widget with sendEvent, so a choice has
// already taken effect when they return and can be checked without running an event loop.
class InvioRicerca : public ConPiano {
protected:
    void SetUp() override {
        ConPiano::SetUp();
        AssicuraApplicazioneFinestre();
    }
    // The events can live on the stack because sendEvent delivers them before returning and takes
    // no ownership.
    static void premi(QWidget* w, int tasto, Qt::KeyboardModifiers modificatori = Qt::NoModifier) {
        QKeyEvent giu(QEvent::KeyPress, tasto, modificatori);
        QCoreApplication::sendEvent(w, &giu);
        QKeyEvent su(QEvent::KeyRelease, tasto, modificatori);
        QCoreApplication::sendEvent(w, &su);
    }
    // Replays the four events Qt produces for a real double click, press, release, double click,
    // release, on the viewport, where an item view takes its mouse input. The row must exist,
    // since item() gives null otherwise.
    static void doppioClic(QListWidget* lista, int riga) {
        const QPointF punto = lista->visualItemRect(lista->item(riga)).center();
        QWidget* v = lista->viewport();
        for (const QEvent::Type tipo : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                                        QEvent::MouseButtonRelease}) {
            // The fifth argument is the state of the buttons after the event, hence no button on a
            // release.
            QMouseEvent e(tipo, punto, v->mapToGlobal(punto), Qt::LeftButton,
                          tipo == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(v, &e);
        }
    }
};

TEST_F(InvioRicerca, InvioSullaRigaSceltaComeUnDoppioClic) {
    testoRicerca() = QStringLiteral("Iva");
    int righe = 0;
    {
        DialogoRicerca d(TipoRicerca::Ricerca1);
        righe = d.lista()->count();
    }
    // With two rows or more, the first and the last differ and the arrow keys are really used.
    ASSERT_GE(righe, 2);
    for (int riga : {0, righe - 1}) {
        for (const Qt::KeyboardModifiers modificatori : {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::KeypadModifier)}) {
            SCOPED_TRACE(riga);
            testoRicerca() = QStringLiteral("Iva");
            DialogoRicerca conClic(TipoRicerca::Ricerca1);
            conClic.show();
            doppioClic(conClic.lista(), riga);
            // Kept as a copy, because the keyboard dialog below writes its own result to be
            // compared with this one.
            const QString cliccata = risultatoRicerca();
            EXPECT_EQ(conClic.result(), QDialog::Accepted);
            EXPECT_FALSE(cliccata.isEmpty());

            testoRicerca() = QStringLiteral("Iva");
            DialogoRicerca conTasti(TipoRicerca::Ricerca1);
            conTasti.show();
            conTasti.activateWindow();
            conTasti.lista()->setFocus();
            // Counts on the list starting at its first row: row 4 takes four presses, row 0 none,
            // so there Enter takes the initial line.
            for (int i = 0; i < riga; ++i) premi(conTasti.lista(), Qt::Key_Down);
            premi(conTasti.lista(), modificatori ? Qt::Key_Enter : Qt::Key_Return, modificatori);
            EXPECT_EQ(conTasti.result(), QDialog::Accepted);
            EXPECT_EQ(risultatoRicerca(), cliccata);
        }
    }
}

}  // namespace
}  // namespace plimo::prova
