// The user's gestures: the input events by which a person can move the focus inside a window (a key, a control's
// letter, a mouse press or a turn of the wheel on a control). The kit reads each one before it is delivered, so
// that a focus change inside it is a move of the user's and every other focus change (a window activated or
// brought back, a frame maximized or restored, a message box or a popup opened or closed, the program's own
// setFocus after the event) is none. What the kit knows of a gesture lives while its event is delivered: nothing
// of it is carried to a later event. A message box shown during a gesture has gestures of its own (a stack).
#pragma once

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include <cstddef>

class QEvent;

namespace plimo::kit {

enum class TipoGesto {
    Tasto,        // a key pressed in a control (Tab, Shift+Tab, Enter, an arrow, a letter ...)
    Scorciatoia,  // a control's letter (Alt+R) or a button's shortcut
    Clic,         // a mouse press or double click on a control (not on a window's frame)
    Rotella,      // the wheel turned over a control
};

struct Gesto {
    TipoGesto tipo = TipoGesto::Tasto;
    int tasto = 0;                  // the key, for Tasto
    QPointer<QWidget> bersaglio;    // the control the event went to
    QPointer<QWidget> forma;        // its window, or the MDI child that holds it
    QPointer<QWidget> campoPrima;   // the control that held that window's focus when the gesture began
    bool fuocoNellaForma = false;   // whether the application's focus stood in that window then
    int rifiutiPrima = 0;           // the fields' refusals counted when the gesture began
    bool clicControllato = false;   // a press: the fields it left were checked before the control saw it
    bool campoPrimaLasciato = false;  // the focus came back to the window: the control that held it was left
    QPointer<QWidget> entrato;      // the control that took the focus during the gesture
};

// The window or the MDI child that holds `w` (an MDI child's frame, which Tab may reach, included).
QWidget* FormaDi(QWidget* w);

// The gesture whose event is being delivered now (the innermost), or none.
Gesto* GestoInCorso();
// How many gestures are open now (a dialog opened during one has its own on top).
size_t GestiAperti();
// The control of `forma` (a window or an MDI child) that last took the focus during a gesture, or none: where the
// user left its focus, whatever the toolkit did with it since.
QWidget* FuocoDelleMosse(QWidget* forma);
// `campo` noted as the control where the user left its window's focus.
void RicordaMossa(QWidget* campo);
// The kit dropped the press under way (the field it left refused); whether the menu asked by the same press of the
// window system (a right click) comes from a press the kit dropped.
void PressioneFermataDalKit();
bool MenuDiUnaPressioneFermata();
// Whether the gesture under way is Shift+Tab.
bool GestoAllIndietro();

// The program's application: it opens a gesture around each input event of the user's and lets a button act at
// once on its letter (no delayed click), after the field that holds the focus was left.
class Applicazione : public QApplication {
public:
    Applicazione(int& argc, char** argv);
    bool notify(QObject* destinatario, QEvent* evento) override;
};

// The tests' bench moving the focus with setFocus as a person's gesture moves it (Tab, Shift+Tab, a click, a
// letter, by `motivo`): the move happens inside that gesture of the window of `bersaglio`, active or not.
class GestoDiProva {
public:
    GestoDiProva(QWidget* bersaglio, Qt::FocusReason motivo = Qt::TabFocusReason);
    ~GestoDiProva();
    GestoDiProva(const GestoDiProva&) = delete;
    GestoDiProva& operator=(const GestoDiProva&) = delete;
};

}  // namespace plimo::kit
