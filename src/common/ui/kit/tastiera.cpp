#include "common/ui/kit/tastiera.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <algorithm>

namespace plimo::kit {

namespace {

// Enter, Tab and the arrows count with no modifier but the keypad's.
bool senzaModificatori(const QKeyEvent* k) { return !(k->modifiers() & ~Qt::KeypadModifier); }

// A dialog of the program's own (not one of Qt's: file, colour, font, print, input ...).
bool dialogoDelProgramma(const QWidget* w) {
    const auto* dialogo = qobject_cast<const QDialog*>(w->window());
    if (!dialogo) return false;
    const QByteArray classe(dialogo->metaObject()->className());
    return classe == "QDialog" || classe.startsWith("plimo::");
}

// Enter on a focused push or tool button presses it once: as with Space, a key held down presses no more (the
// keyboard's repeats are taken and dropped, so that a held Enter saves nothing twice).
bool premePulsante(QObject* o, const QKeyEvent* k) {
    auto* pulsante = qobject_cast<QAbstractButton*>(o);
    if (!pulsante || !(qobject_cast<QPushButton*>(o) || qobject_cast<QToolButton*>(o))) return false;
    if (!pulsante->isEnabled()) return false;
    if (!k->isAutoRepeat()) pulsante->click();
    return true;
}

// The one-line fields whose Tab always leaves them; a field editing a cell of a grid leaves Tab to the grid.
bool campoDiUnaRiga(QWidget* w) {
    if (!qobject_cast<QLineEdit*>(w) && !qobject_cast<QAbstractSpinBox*>(w) && !qobject_cast<QComboBox*>(w))
        return false;
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        if (qobject_cast<QAbstractItemView*>(p)) return false;
        if (p->isWindow()) break;
    }
    return true;
}

// Enter held in a one-line field of a dialog with a default button: the first press reached the default, the
// keyboard's repeats do not (a held Enter would answer a question or try a password again and again).
bool ripetizioneVersoPredefinito(QWidget* campo, const QKeyEvent* k) {
    if (!k->isAutoRepeat() || !campoDiUnaRiga(campo)) return false;
    const auto* dialogo = qobject_cast<const QDialog*>(campo->window());
    if (!dialogo) return false;
    const QList<QPushButton*> pulsanti = dialogo->findChildren<QPushButton*>();
    return std::any_of(pulsanti.begin(), pulsanti.end(),
                       [](const QPushButton* p) { return p->isDefault() && p->isVisible(); });
}

// Qt's own move of the focus to the next or previous control, as QWidget does on Tab.
struct SpostaFuoco : QWidget {
    using QWidget::focusNextPrevChild;
};

// Tab (forward) or Shift+Tab (back) in a one-line field, with no Ctrl or Alt.
bool tabDelCampo(QWidget* campo, const QKeyEvent* k, bool& avanti) {
    if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier) || !campoDiUnaRiga(campo)) return false;
    avanti = k->key() == Qt::Key_Tab && !(k->modifiers() & Qt::ShiftModifier);
    return true;
}

// An option button whose Tab stop the kit keeps on the chosen option of its group (see tabSullaScelta).
const char* const OpzioneDelGruppo = "plimoTabSullaScelta";

// The option buttons that exclude `opzione` (its group, or the buttons beside it that exclude each other), in
// their order.
QList<QAbstractButton*> escludenti(QRadioButton* opzione) {
    QList<QAbstractButton*> tutte;
    if (QButtonGroup* g = opzione->group(); g && g->exclusive())
        tutte = g->buttons();
    else if (opzione->autoExclusive() && opzione->parentWidget())
        for (QRadioButton* r : opzione->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
            if (r->autoExclusive() && !r->group()) tutte << r;
    return tutte;
}

// Those of the group of `opzione` that the user can reach.
QList<QAbstractButton*> gruppoDi(QRadioButton* opzione) {
    QList<QAbstractButton*> raggiungibili;
    for (QAbstractButton* b : escludenti(opzione))
        if (b == opzione || (b->isVisible() && b->isEnabled() &&
                             ((b->focusPolicy() & Qt::TabFocus) || b->property(OpzioneDelGruppo).toBool())))
            raggiungibili << b;
    return raggiungibili;
}

// Tab stops on the chosen option of a group only: Tab enters the group once and the arrows move from the option
// chosen. A group with no option chosen keeps a stop on each. Options the window made no Tab stops stay so.
void tabSullaScelta(QRadioButton* opzione) {
    const QList<QAbstractButton*> tutte = escludenti(opzione);
    if (tutte.size() < 2) return;
    const bool scelta = std::any_of(tutte.begin(), tutte.end(), [](const QAbstractButton* b) { return b->isChecked(); });
    for (QAbstractButton* b : tutte) {
        if (!b->property(OpzioneDelGruppo).toBool()) {
            if (!(b->focusPolicy() & Qt::TabFocus) || !qobject_cast<QRadioButton*>(b)) continue;
            b->setProperty(OpzioneDelGruppo, true);
            auto* r = static_cast<QRadioButton*>(b);
            QObject::connect(r, &QAbstractButton::toggled, r, [r] { tabSullaScelta(r); });
        }
        b->setFocusPolicy(!scelta || b->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
    }
}

// An arrow in an option group: the focus goes to the option before (Up, Left) or after (Down, Right), which is
// chosen; at either end of the group the focus stays.
bool scegliConFrecce(QRadioButton* opzione, const QKeyEvent* k) {
    const int tasto = k->key();
    if (tasto != Qt::Key_Up && tasto != Qt::Key_Down && tasto != Qt::Key_Left && tasto != Qt::Key_Right) return false;
    const QList<QAbstractButton*> gruppo = gruppoDi(opzione);
    const qsizetype qui = gruppo.indexOf(opzione);
    if (qui < 0 || gruppo.size() < 2) return false;
    const bool avanti = tasto == Qt::Key_Down || tasto == Qt::Key_Right;
    const qsizetype la = qui + (avanti ? 1 : -1);
    if (la < 0 || la >= gruppo.size()) return true;
    QAbstractButton* scelta = gruppo[la];
    scelta->setFocus(avanti ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    if (!scelta->isChecked()) scelta->click();
    return true;
}

class FiltroTastiera : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Polish) {
            // No button of a dialog becomes the default by standing first or by holding the focus: Enter presses
            // the focused button (below) and a default the window itself chose.
            if (auto* p = qobject_cast<QPushButton*>(o); p && dialogoDelProgramma(p)) p->setAutoDefault(false);
            return false;
        }
        if (e->type() == QEvent::Show) {
            // The groups are whole once their window shows.
            if (auto* r = qobject_cast<QRadioButton*>(o)) tabSullaScelta(r);
            return false;
        }
        if (e->type() == QEvent::FocusOut && o == inUscita_) uscito_ = true;
        if (e->type() != QEvent::KeyPress || !o->isWidgetType()) return false;
        const auto* k = static_cast<QKeyEvent*>(e);
        switch (k->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return senzaModificatori(k) &&
                   (premePulsante(o, k) || ripetizioneVersoPredefinito(static_cast<QWidget*>(o), k));
        case Qt::Key_Tab:
        case Qt::Key_Backtab: return esceConTab(static_cast<QWidget*>(o), k);
        default: break;
        }
        if (auto* opzione = qobject_cast<QRadioButton*>(o); opzione && senzaModificatori(k))
            return scegliConFrecce(opzione, k);
        return false;
    }

private:
    // The focus leaves the field whatever its own filters do with Tab. When nothing took it (the field is the
    // window's only control) the key goes on to the field and its window as before.
    bool esceConTab(QWidget* campo, const QKeyEvent* k) {
        bool avanti = true;
        if (!tabDelCampo(campo, k, avanti)) return false;
        inUscita_ = campo;
        uscito_ = false;
        bool (QWidget::*sposta)(bool) = &SpostaFuoco::focusNextPrevChild;
        (campo->*sposta)(avanti);
        inUscita_ = nullptr;
        return uscito_ || QApplication::focusWidget() != campo;
    }

    QPointer<QObject> inUscita_;
    bool uscito_ = false;
};

QPointer<FiltroTastiera> filtroTastiera;

}  // namespace

void TastieraComune() {
    if (filtroTastiera || !qApp) return;
    filtroTastiera = new FiltroTastiera(qApp);
    qApp->installEventFilter(filtroTastiera);
}

}  // namespace plimo::kit
