// The pieces every window is built from, so that windows look and behave alike: a label, a field or a button
// named by the window's own control names (the names the tests find them by), rows of label + field in a
// grid, and the "OK" / "&Annulla" row. A window built with them is a short list of its rows:
//     kit::Modulo modulo(this);
//     text1_ = modulo.riga<QLineEdit>("Ragione sociale:", "Label1", "text1", 40);
//     auto pulsanti = kit::OkAnnulla(this);
//     modulo.rigaIntera(pulsanti.riga);
#pragma once

#include <functional>

#include <QGridLayout>
#include <QLineEdit>
#include <QString>
#include <QStringList>

#include <type_traits>

class QComboBox;
class QEvent;
class QHBoxLayout;
class QLabel;
class QListWidget;
class QPushButton;
class QWidget;

namespace plimo::kit {

QLabel* Etichetta(QWidget* finestra, const QString& testo, const QString& nome);
QPushButton* Pulsante(QWidget* finestra, const QString& testo, const QString& nome);
// Buttons side by side at the right of their row, in the order given.
QHBoxLayout* PulsantiADestra(const QList<QPushButton*>& pulsanti);
// A list of fixed-width lines (a report's lines, columns of text) in the fixed-pitch font.
QListWidget* ListaRighe(QWidget* finestra, const QString& nome);

// A text field wide enough for `caratteri` characters of its font (at most 60 are made visible; longer texts
// scroll).
void LarghezzaCaratteri(QLineEdit* campo, int caratteri);

// A focus event (in or out) that the user made inside the window: a focus change made by a gesture of the user's
// in that window (gesti.h: Tab, Shift+Tab, a control's letter, a press or a turn of the wheel on a control, any
// key, what the program does while it is delivered), from one of its controls to another. Not a popup, another
// window or the menu bar taking the focus for a while, a window activated or brought back, a frame maximized or
// restored, the program's own setFocus outside a gesture, nor a refusing field taking the focus back (see
// RifiutaCampo): the field it leaves is not left by the user, and the field itself is not entered anew. A click
// on the control that held its window's focus, coming from another window, enters nothing.
bool CambioDiFuocoVero(const QEvent* e);
// Follows the focus out of every widget, so that the focus events above know which control it leaves. A click
// that brings a window back from another one leaves the field that held that window's focus, as Tab would,
// wherever it lands (a field, a list, a grid, a combo, a button): its exit runs before the control clicked is
// entered. A press that moved the focus reaches its control only when the field it left did not refuse. Made
// once; the kit's forms, buttons and fields make it when they are built.
void SeguiIlFuoco();
// A focus-out event that the user made inside the window.
bool UscitaVera(const QEvent* e);
// A focus-in by which the user enters the field: Tab, Shift+Tab, a click or its mnemonic. Not the focus given back
// by a refusal, a popup, a dialog or another window (the window brought back from the menu), nor given by the
// program: what the field or its window shows on an entry is reset then only.
bool EntrataVera(const QEvent* e);
// The user activates a button that leaves the window without using its entries ("&Annulla", see
// ProprietaSenzaControlli): a click on it or its letter moves the focus there. Tab onto it is a move as any other.
bool VersoSenzaControlli();
// A focus-out that the field's own check answers: a move the user made to another control of the window, but not
// to a button that leaves without using the entries.
bool UscitaDaControllare(const QEvent* e);

// The one rule by which a window learns that the user left its field `campo` for another control of the same
// window: Tab, Shift+Tab, a click, a mnemonic, a button that uses the entries, a change of tab page. `azione` runs
// during that exit, after the field's own handling of it: a check (a refusal goes through RifiutaCampo,
// RiprendiFuoco or ControllaDopoUscita), a reformatting, a reload of a list. It never runs when the focus goes to
// another window, a popup or a menu, towards a button that leaves without using the entries ("Annulla"), while
// the window closes (close box, Esc, close(), the toolbar's exit) or hides the field other than by a change of tab
// page, nor when a refusing field takes the focus back. Several actions on one field run in the order attached.
// No window watches its fields' focus in a filter of its own. A field whose design also acts when the user leaves it
// for another window (AncheVersoAltreFinestre) has `azione` run then too, once that focus change has ended.
enum class Uscita { NellaFinestra, AncheVersoAltreFinestre };
void AllUscita(QWidget* campo, std::function<void()> azione, Uscita quale = Uscita::NellaFinestra);
// What a window does when the user enters `campo` (EntrataVera: Tab, Shift+Tab, a click, a mnemonic), after the
// field's own handling of the entry.
void AllEntrata(QWidget* campo, std::function<void()> azione);
// Whether the window attached an action to the exit of `campo`.
bool ControllatoAllUscita(const QWidget* campo);
// Whether an exit of `campo` is one to answer now: its window is open and not closing, and the field is shown or
// stands on a page of tabs not shown (a tab change leaves it as Tab would). A field hidden by its window, or a
// window on its way out, checks nothing.
bool CampoLasciabile(const QWidget* campo);

// A field that refuses what was typed in it when it is left: the focus goes back to it at once (RifiutaCampo) or
// once the focus change under way has ended (RiprendiFuoco), and a button that was leaving it does not act.
// The field the focus is taken from is not checked then (its focus-out is no user's exit: CambioDiFuocoVero and
// UscitaVera are false) but when the user leaves it, so that two refusing fields never take the focus from each
// other for ever and only the field refusing shows its message. A date field comes back wholly selected.
void RifiutaCampo(QWidget* campo);
void RiprendiFuoco(QWidget* campo);
// The focus back to `campo` once the focus change under way has ended, without refusing it: a button that was
// leaving it still acts. The field the focus is taken from is not checked then, as with a refusal.
void RidaiFuoco(QWidget* campo);
// The check of a field left for another control, run once the focus change under way has ended so that its
// message does not interrupt it (at the end of the gesture that left it); skipped when the window has closed or
// hidden the field meanwhile (CampoLasciabile). A press or a button's work before that runs the checks still
// waiting first, so that no control acts on a field that is about to refuse.
void ControllaDopoUscita(QWidget* campo, std::function<void()> controllo);
// Runs now the checks still waiting, in the order their fields were left.
void EseguiControlliInAttesa();
// The refusals of fields counted so far: a change tells that a field refused meanwhile.
int RifiutiFinora();
// Runs the exit of the field that holds the focus in `pulsante`'s window, as moving the focus to the button
// runs it. False when the field refused (it keeps the focus).
bool EsciDalCampo(QWidget* pulsante);
// The dates of `pulsante`'s window (or MDI child), before the work it starts reads them: every date field of the
// window that is enabled and open to typing, shown or on a page of tabs not shown (the page of the first refused
// comes forward), in the order Tab runs through them. An untouched field (the
// empty mask) passes: whether a date may stay empty is the window's own check and the work's. Any other is checked
// by its kind: the first refused beeps, shows "La data inserita non è valida" and takes the focus back with its
// whole date selected (RifiutaCampo); false then, and the work does not start. No window keeps its own list of
// date checks for this.
bool DateIntere(QWidget* pulsante);
// The gate of the work: the exit of the field that holds the focus (EsciDalCampo), then the window's dates
// (DateIntere). False at the first refusal. Every button made by the kit passes it before it acts - from the
// mouse, the keyboard, its accelerator or a program - unless it leaves without using the entries
// (ProprietaSenzaControlli), which passes it always; a window that starts its work another way (a key of its
// own, a menu item) calls it with the control that starts the work.
bool PrimaDelLavoro(QWidget* pulsante);
// While EsciDalCampo runs an exit: a field whose check would wait for the focus to settle checks at once.
bool UscitaDaPulsante();

// `testo` broken into lines of at most `caratteri` characters at the blanks, for a control that shows its text on
// one line (a check box with a long caption).
QString ACapo(const QString& testo, int caratteri);

// Makes a field of type T under `finestra`, named `nome`; a text field with `lunghezza` above 0 takes at most
// that many characters and is wide enough to show them.
template <class T>
T* Campo(QWidget* finestra, const QString& nome, int lunghezza = 0) {
    auto* campo = new T(finestra);
    campo->setObjectName(nome);
    if constexpr (std::is_base_of_v<QLineEdit, T>) {
        if (lunghezza > 0) {
            campo->setMaxLength(lunghezza);
            LarghezzaCaratteri(campo, lunghezza);
        }
    }
    return campo;
}

// A list to choose from (a combo box) named `nome`, holding `voci`, `scelta` chosen (-1: none).
QComboBox* Elenco(QWidget* finestra, const QString& nome, const QStringList& voci, int scelta = -1);

// `w` named `nome`, for a field the kit does not make itself (one built with arguments of its own).
template <class W>
W* Nominato(W* w, const QString& nome) {
    w->setObjectName(nome);
    return w;
}

// Rows of label + field in a two-column grid, from the top down.
class Modulo {
public:
    // Lays the rows out in `griglia`, or in a new grid that becomes the window's layout.
    explicit Modulo(QWidget* finestra, QGridLayout* griglia = nullptr);

    // A row with a new label and a new field of type T (see Campo).
    template <class T = QLineEdit>
    T* riga(const QString& etichetta, const QString& nomeEtichetta, const QString& nomeCampo, int lunghezza = 0) {
        T* campo = Campo<T>(finestra_, nomeCampo, lunghezza);
        riga(Etichetta(finestra_, etichetta, nomeEtichetta), campo);
        return campo;
    }
    // A row of an existing label and field; the field keeps its own width, at the left of its column.
    void riga(QLabel* etichetta, QWidget* campo);
    // A widget or a layout across both columns.
    void rigaIntera(QWidget* w);
    void rigaIntera(QLayout* l);

    QGridLayout* griglia() const { return griglia_; }
    int righe() const { return riga_; }

private:
    QWidget* finestra_;
    QGridLayout* griglia_;
    int riga_ = 0;
};

// The confirming and the cancelling button of a window, at the right of their row. The cancelling button leaves
// without using the entries: the date fields do not hold the focus when it is pressed.
struct Pulsanti {
    QPushButton* ok = nullptr;
    QPushButton* annulla = nullptr;
    QHBoxLayout* riga = nullptr;
};

struct NomiPulsanti {
    QString testoOk = QStringLiteral("OK");
    QString nomeOk = QStringLiteral("command1");
    QString testoAnnulla = QStringLiteral("&Annulla");
    QString nomeAnnulla = QStringLiteral("Command2");
};

Pulsanti OkAnnulla(QWidget* finestra, const NomiPulsanti& nomi = {});

// Gives a field the light-grey background of a field that takes no typing (grigio) or its window's own; a label
// (a value shown in a cell) takes the grey as its own background. The one grey of every window.
void Ingrigisci(QWidget* campo, bool grigio);
// Enables or disables a field that shows its state: a disabled one takes the light-grey background.
void Abilita(QWidget* campo, bool abilitato);

}  // namespace plimo::kit
