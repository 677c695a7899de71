#include "common/ui/kit/gesti.h"

#include "common/ui/kit/modulo.h"

#include <QAbstractButton>
#include <QEvent>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QShortcutEvent>

#include <vector>

namespace plimo::kit {

namespace {

std::vector<Gesto> gesti;  // the gestures whose events are being delivered, the innermost last
// The window system's presses being delivered to a window: whether the kit dropped the press on its control, so
// that the menu the same press asks for (a right click) is dropped too.
std::vector<bool> pressioniDellaFinestra;

// The control that last took the focus in each window or MDI child: where the window's focus stands while the
// focus is in another window (an MDI child the user leaves for another may clear its own).
struct FuocoDellaForma {
    QPointer<QWidget> forma;
    QPointer<QWidget> campo;
};
std::vector<FuocoDellaForma> fuochi;
// The same, for the focus given by a gesture of the user's (or by the program during one).
std::vector<FuocoDellaForma> fuochiDelleMosse;

void RicordaIn(std::vector<FuocoDellaForma>& elenco, QWidget* w) {
    QWidget* forma = FormaDi(w);
    std::erase_if(elenco, [forma](const FuocoDellaForma& f) { return !f.forma || !f.campo || f.forma == forma; });
    elenco.push_back({forma, w});
}

QWidget* RicordatoIn(const std::vector<FuocoDellaForma>& elenco, QWidget* forma) {
    for (const FuocoDellaForma& f : elenco)
        if (f.forma == forma && f.campo && FormaDi(f.campo) == forma) return f.campo;
    return nullptr;
}

QWidget* FuocoRicordato(QWidget* forma) {
    QWidget* campo = RicordatoIn(fuochi, forma);
    return campo ? campo : forma->focusWidget();
}

// The window or MDI child whose control `w` is, for a gesture: none for a press on a window's own frame (an MDI
// child's title bar and its buttons, a dialog's background), which moves no focus of the user's.
QWidget* FormaDelGesto(QWidget* w, QEvent::Type tipo) {
    QWidget* forma = FormaDi(w);
    if ((tipo == QEvent::MouseButtonPress || tipo == QEvent::MouseButtonDblClick) && forma == w) return nullptr;
    return forma;
}

Gesto NuovoGesto(TipoGesto tipo, int tasto, QWidget* bersaglio, QWidget* forma) {
    Gesto g;
    g.tipo = tipo;
    g.tasto = tasto;
    g.bersaglio = bersaglio;
    g.forma = forma;
    g.campoPrima = FuocoRicordato(forma);
    QWidget* fuoco = QApplication::focusWidget();
    g.fuocoNellaForma = fuoco && FormaDi(fuoco) == forma;
    g.rifiutiPrima = RifiutiFinora();
    return g;
}

// The gesture an input event opens, when it is one.
bool ApreUnGesto(QObject* o, QEvent* e, Gesto& g) {
    if (!o->isWidgetType()) return false;
    TipoGesto tipo;
    int tasto = 0;
    switch (e->type()) {
    case QEvent::KeyPress:
        tipo = TipoGesto::Tasto;
        tasto = static_cast<QKeyEvent*>(e)->key();
        break;
    case QEvent::Shortcut: tipo = TipoGesto::Scorciatoia; break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: tipo = TipoGesto::Clic; break;
    case QEvent::Wheel: tipo = TipoGesto::Rotella; break;
    default: return false;
    }
    auto* w = static_cast<QWidget*>(o);
    QWidget* forma = FormaDelGesto(w, e->type());
    if (!forma) return false;
    g = NuovoGesto(tipo, tasto, w, forma);
    return true;
}

void ChiudiGesto() {
    // The checks run while the gesture is still open: a refusal gives the focus back within it.
    if (gesti.size() == 1) EseguiControlliInAttesa();
    gesti.pop_back();
}

// Opens a gesture for the time of its event; at the end of the outermost, once the focus has settled, the checks of
// the fields it left run (their messages never interrupt the focus change).
class GestoAperto {
public:
    explicit GestoAperto(Gesto g) { gesti.push_back(std::move(g)); }
    ~GestoAperto() { ChiudiGesto(); }
    GestoAperto(const GestoAperto&) = delete;
    GestoAperto& operator=(const GestoAperto&) = delete;
};

// A button's letter or shortcut: the focus goes to the button as the letter moves it, leaving the field that held
// it; the button acts at once, unless that field refused. No delayed click: the keys typed after the letter find
// the window as the button's work left it.
void PremiSubito(QAbstractButton* pulsante) {
    QPointer<QAbstractButton> vivo(pulsante);
    const int prima = RifiutiFinora();
    if (pulsante->focusPolicy() != Qt::NoFocus) pulsante->setFocus(Qt::ShortcutFocusReason);
    EseguiControlliInAttesa();
    if (!vivo || RifiutiFinora() != prima || !pulsante->isEnabled()) return;
    pulsante->click();
}

}  // namespace

QWidget* FormaDi(QWidget* w) {
    for (QWidget* p = w; p; p = p->parentWidget())
        if (p->isWindow() || qobject_cast<QMdiSubWindow*>(p)) return p;
    return w->window();
}

Gesto* GestoInCorso() { return gesti.empty() ? nullptr : &gesti.back(); }

size_t GestiAperti() { return gesti.size(); }

QWidget* FuocoDelleMosse(QWidget* forma) { return RicordatoIn(fuochiDelleMosse, forma); }

void RicordaMossa(QWidget* campo) { RicordaIn(fuochiDelleMosse, campo); }

void PressioneFermataDalKit() {
    if (!pressioniDellaFinestra.empty()) pressioniDellaFinestra.back() = true;
}

bool MenuDiUnaPressioneFermata() { return !pressioniDellaFinestra.empty() && pressioniDellaFinestra.back(); }

bool GestoAllIndietro() {
    const Gesto* g = GestoInCorso();
    return g && g->tipo == TipoGesto::Tasto && g->tasto == Qt::Key_Backtab;
}

Applicazione::Applicazione(int& argc, char** argv) : QApplication(argc, argv) {}

bool Applicazione::notify(QObject* destinatario, QEvent* evento) {
    if (evento->type() == QEvent::FocusIn && destinatario->isWidgetType()) {
        RicordaIn(fuochi, static_cast<QWidget*>(destinatario));
        if (!gesti.empty()) {
            RicordaIn(fuochiDelleMosse, static_cast<QWidget*>(destinatario));
            gesti.back().entrato = static_cast<QWidget*>(destinatario);
        }
    }
    if (evento->type() == QEvent::MouseButtonPress && destinatario->isWindowType()) {
        pressioniDellaFinestra.push_back(false);
        const bool esito = QApplication::notify(destinatario, evento);
        pressioniDellaFinestra.pop_back();
        return esito;
    }
    Gesto g;
    if (!ApreUnGesto(destinatario, evento, g)) return QApplication::notify(destinatario, evento);
    GestoAperto aperto(std::move(g));
    if (evento->type() == QEvent::Shortcut) {
        auto* pulsante = qobject_cast<QAbstractButton*>(destinatario);
        if (pulsante && pulsante->isEnabled() && !static_cast<QShortcutEvent*>(evento)->isAmbiguous()) {
            PremiSubito(pulsante);
            return true;
        }
    }
    return QApplication::notify(destinatario, evento);
}

GestoDiProva::GestoDiProva(QWidget* bersaglio, Qt::FocusReason motivo) {
    const TipoGesto tipo = motivo == Qt::MouseFocusReason      ? TipoGesto::Clic
                           : motivo == Qt::ShortcutFocusReason ? TipoGesto::Scorciatoia
                                                               : TipoGesto::Tasto;
    Gesto g = NuovoGesto(tipo, motivo == Qt::BacktabFocusReason ? Qt::Key_Backtab : Qt::Key_Tab, bersaglio,
                         FormaDi(bersaglio));
    g.fuocoNellaForma = true;  // a gesture in that window, active or not
    gesti.push_back(std::move(g));
}

GestoDiProva::~GestoDiProva() { ChiudiGesto(); }

}  // namespace plimo::kit
