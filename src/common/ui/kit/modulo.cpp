#include "common/ui/kit/modulo.h"

#include "common/ui/campi/campo_data.h"
#include "common/ui/kit/gesti.h"
#include "common/ui/kit/uscita_campo.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>
#include <vector>

namespace plimo::kit {

QLabel* Etichetta(QWidget* finestra, const QString& testo, const QString& nome) {
    auto* l = new QLabel(testo, finestra);
    l->setObjectName(nome);
    return l;
}

namespace {

int rifiuti = 0;                 // refusals of fields so far
int usciteInCorso = 0;           // exits run by EsciDalCampo
size_t gestiDelleAzioni = 0;     // while a window's actions at a field's exit run: the gestures open then, plus one
QPointer<QWidget> riprende;      // the field taking the focus back now
QPointer<QWidget> lasciato;      // the widget whose FocusOut is being delivered

// Where the focus stands in the window of the gesture `g`: the application's focus, or, in a window that is not the
// active one (the focus gone to another window), the control that holds the window's own focus.
QWidget* FuocoDelGesto(const Gesto& g) {
    QWidget* qui = QApplication::focusWidget();
    if (!qui || FormaDi(qui) != g.forma) qui = g.forma->focusWidget();
    return qui && FormaDi(qui) == g.forma ? qui : nullptr;
}

// A page of a tab widget: hidden while another page is shown, not by its window.
bool PaginaDiSchede(const QWidget* w) {
    const QWidget* pila = w->parentWidget();
    const auto* schede = pila ? qobject_cast<const QTabWidget*>(pila->parentWidget()) : nullptr;
    return schede && qobject_cast<const QStackedWidget*>(pila) && schede->indexOf(const_cast<QWidget*>(w)) >= 0;
}

// Shown in its window, or on a page of tabs not shown.
bool SuUnaPagina(const QWidget* campo, const QWidget* forma) {
    for (const QWidget* w = campo; w && w != forma; w = w->parentWidget())
        if (w->isHidden() && !PaginaDiSchede(w)) return false;
    return true;
}

// Windows on their way out: a close asked (close box, Esc, close(), the toolbar's exit) until the window shows
// again or the user acts in it once more (a close the window refused).
std::vector<QPointer<QWidget>> formeInChiusura;

bool InChiusura(const QWidget* forma) {
    return std::find(formeInChiusura.begin(), formeInChiusura.end(), forma) != formeInChiusura.end();
}

void Riaperta(const QWidget* forma) {
    std::erase_if(formeInChiusura, [forma](const QPointer<QWidget>& f) { return !f || f == forma; });
}

// Notes the widget each FocusOut is delivered to, before its own filters and handlers see the event: whether the
// focus leaves it for another control of its window is known only with both ends. Inside a gesture:
// - the control that held a window's focus while the focus stood in another window is left, as Tab would leave
//   it, when the gesture puts the focus in another of that window's controls (a click that brings the window
//   back on a field, a list, a grid, a combo, a button): its exit runs before the control clicked is entered;
// - a press or a turn of the wheel that moved the focus reaches its control only once the checks of the field it
//   left have run, and not at all when that field refused: no control acts while the field it left refuses.
class SegueIlFuoco : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (!o->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(o);
        switch (e->type()) {
        case QEvent::Close: InChiusa(w); return false;
        case QEvent::Show:
            if (!formeInChiusura.empty() && FormaDi(w) == o) Riaperta(w);
            return false;
        case QEvent::KeyPress:
            if (!formeInChiusura.empty()) Riaperta(FormaDi(w));
            return false;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
            if (!formeInChiusura.empty() && e->type() != QEvent::Wheel) Riaperta(FormaDi(w));
            return PressioneFermata(w);
        case QEvent::ContextMenu:
            // The menu of a right click whose press was dropped: the field left refused, nothing else happens.
            return static_cast<QContextMenuEvent*>(e)->reason() == QContextMenuEvent::Mouse && MenuDiUnaPressioneFermata();
        case QEvent::WindowStateChange:
            if (auto* sotto = qobject_cast<QMdiSubWindow*>(w)) {
                const Qt::WindowStates cambiati = static_cast<QWindowStateChangeEvent*>(e)->oldState() ^ sotto->windowState();
                if (cambiati & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)) TieniIlFuoco(sotto);
            }
            return false;
        case QEvent::FocusOut: lasciato = w; return false;
        case QEvent::FocusIn: LasciaIlCampoDellaFinestra(w, static_cast<QFocusEvent*>(e)->reason()); return false;
        default: return false;
        }
    }

private:
    // A child window maximized or restored keeps its focus on the control that held it (the toolkit hands it to
    // the next one on a restore): given back once the change is over, leaving and entering nothing.
    static void TieniIlFuoco(QMdiSubWindow* sotto) {
        QPointer<QWidget> campo = FuocoDelleMosse(sotto);
        if (!campo) {
            // The focus the window had when it opened, where no gesture moved it yet.
            campo = sotto->focusWidget();
            if (!campo || campo == sotto) return;
            RicordaMossa(campo);
        }
        QTimer::singleShot(0, sotto, [sotto, campo] {
            QWidget* ora = sotto->focusWidget();
            if (!campo || ora == campo || !campo->isVisible() || !campo->isEnabled() || !ora || !sotto->isAncestorOf(ora))
                return;
            const QPointer<QWidget> prima = riprende;
            riprende = campo;
            campo->setFocus(Qt::OtherFocusReason);
            riprende = prima;
        });
    }

    // The press of the gesture under way on `w`, once the focus it moved has settled: the checks of the field it
    // left run now; true (the press is dropped) when that field refused.
    static bool PressioneFermata(QWidget* w) {
        Gesto* g = GestoInCorso();
        if (!g || g->bersaglio != w || g->clicControllato) return false;
        g->clicControllato = true;
        EseguiControlliInAttesa();
        if (rifiuti == g->rifiutiPrima) return false;
        PressioneFermataDalKit();
        return true;
    }

    // The focus comes to `w` inside a gesture of its window while the window's own focus stood on another control
    // and the application's in another window: that control is left first.
    static void LasciaIlCampoDellaFinestra(QWidget* w, Qt::FocusReason motivo) {
        Gesto* g = GestoInCorso();
        if (!g || g->fuocoNellaForma || g->campoPrimaLasciato || riprende || FormaDi(w) != g->forma ||
            motivo == Qt::PopupFocusReason || motivo == Qt::ActiveWindowFocusReason || motivo == Qt::MenuBarFocusReason)
            return;
        const QPointer<QWidget> campo = g->campoPrima;
        g->campoPrimaLasciato = true;  // once
        if (!campo || campo == w) return;
        QFocusEvent fuori(QEvent::FocusOut, motivo);
        QCoreApplication::sendEvent(campo, &fuori);
    }

private:
    // A close asked of a window (or of the window an MDI child frames): its fields are left by no user from now
    // on, and the checks of fields it left still waiting are dropped.
    static void InChiusa(QWidget* w);
};

struct ControlloInAttesa {
    QPointer<QWidget> campo;
    std::function<void()> controllo;
};
std::vector<ControlloInAttesa> controlliInAttesa;  // checks of fields left, not run yet

void SegueIlFuoco::InChiusa(QWidget* w) {
    if (!w->isWindow() && !qobject_cast<QMdiSubWindow*>(w) && !qobject_cast<QMdiSubWindow*>(w->parentWidget()))
        return;
    QWidget* forma = FormaDi(w);
    if (!InChiusura(forma)) formeInChiusura.emplace_back(forma);
    std::erase_if(controlliInAttesa, [forma](const ControlloInAttesa& c) { return !c.campo || FormaDi(c.campo) == forma; });
}

// The actions a window attached to the exit and the entry of one field (AllUscita, AllEntrata).
class AzioniDelCampo : public QObject {
public:
    explicit AzioniDelCampo(QWidget* campo) : QObject(campo), campo_(campo) { campo->installEventFilter(this); }

    static AzioniDelCampo* di(QWidget* campo) {
        for (QObject* figlio : campo->children())
            if (auto* azioni = dynamic_cast<AzioniDelCampo*>(figlio)) return azioni;
        return new AzioniDelCampo(campo);
    }

    struct Azione {
        std::function<void()> fai;
        bool ancheAltrove = false;  // also when the field is left for another window
    };
    std::vector<Azione> uscita;
    std::vector<std::function<void()>> entrata;

    // The exit towards another window, followed once for the field's actions that ask for it. Answered once the
    // focus change has ended, and only while the field lives: a window being destroyed hands its focus on too.
    void seguiAltreFinestre() {
        if (altreSeguite_) return;
        altreSeguite_ = true;
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget* prima, QWidget* dopo) {
            if (prima != campo_ || (dopo && FormaDi(dopo) == FormaDi(campo_))) return;
            QTimer::singleShot(0, campo_, [this] {
                if (!CampoLasciabile(campo_)) return;
                const auto azioni = uscita;
                for (const Azione& a : azioni)
                    if (a.ancheAltrove) a.fai();
            });
        });
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o != campo_) return false;
        const bool esce = e->type() == QEvent::FocusOut && !uscita.empty() && UscitaDaControllare(e);
        const bool entra = e->type() == QEvent::FocusIn && !entrata.empty() && EntrataVera(e);
        if (!esce && !entra) return false;
        // The field handles its exit or its entry first (its formatting, its type-ahead, its own check); then the
        // window acts on what it shows.
        QPointer<AzioniDelCampo> vivo(this);
        UscitaPrimaAlCampo(campo_, e, this);
        if (!vivo || (esce && !CampoLasciabile(campo_))) return true;
        if (entra) {
            const auto azioni = entrata;
            for (const auto& azione : azioni) {
                if (!vivo) break;
                azione();
            }
            return true;
        }
        const auto azioni = uscita;
        const size_t prima = gestiDelleAzioni;
        gestiDelleAzioni = GestiAperti() + 1;
        for (const Azione& azione : azioni) {
            if (!vivo) break;
            azione.fai();
        }
        gestiDelleAzioni = prima;
        return true;
    }

private:
    QWidget* campo_;
    bool altreSeguite_ = false;
};

// A button that acts on the typed fields: before it acts, the field that holds the focus is left as moving the
// focus to the button leaves it, then the window's dates are checked (PrimaDelLavoro); a refusal stops it. A
// mouse press or the button's letter has already moved the focus (and run the exit) before the click; Enter,
// Space and a program's click run the exit here.
class PulsanteKit : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void mousePressEvent(QMouseEvent* e) override {
        if (fermato_) riattiva();
        QPushButton::mousePressEvent(e);
    }
    void nextCheckState() override {
        if (fermato_) riattiva();
        QPointer<PulsanteKit> vivo(this);
        const bool agisce = PrimaDelLavoro(this);
        if (!vivo) return;
        if (agisce) {
            QPushButton::nextCheckState();
            return;
        }
        // The click under way ends without its signals; they come back once it is over (or at the next press).
        fermato_ = true;
        blockSignals(true);
        QTimer::singleShot(0, this, [this] { riattiva(); });
    }

private:
    void riattiva() {
        fermato_ = false;
        blockSignals(false);
    }

    bool fermato_ = false;
};

}  // namespace

void AllUscita(QWidget* campo, std::function<void()> azione, Uscita quale) {
    SeguiIlFuoco();
    AzioniDelCampo* azioni = AzioniDelCampo::di(campo);
    const bool ancheAltrove = quale == Uscita::AncheVersoAltreFinestre;
    azioni->uscita.push_back({std::move(azione), ancheAltrove});
    if (ancheAltrove) azioni->seguiAltreFinestre();
}

void AllEntrata(QWidget* campo, std::function<void()> azione) {
    SeguiIlFuoco();
    AzioniDelCampo::di(campo)->entrata.push_back(std::move(azione));
}

bool ControllatoAllUscita(const QWidget* campo) {
    for (const QObject* figlio : campo->children())
        if (auto* azioni = dynamic_cast<const AzioniDelCampo*>(figlio)) return !azioni->uscita.empty();
    return false;
}

bool CampoLasciabile(const QWidget* campo) {
    const QWidget* forma = FormaDi(const_cast<QWidget*>(campo));
    return forma->isVisible() && !InChiusura(forma) && SuUnaPagina(campo, forma);
}

void SeguiIlFuoco() {
    static QPointer<QObject> filtro;
    if (filtro || !qApp) return;
    filtro = new SegueIlFuoco(qApp);
    qApp->installEventFilter(filtro);
}

QPushButton* Pulsante(QWidget* finestra, const QString& testo, const QString& nome) {
    SeguiIlFuoco();
    auto* p = new PulsanteKit(testo, finestra);
    p->setObjectName(nome);
    // "Annulla" leaves the window without using its entries: nothing typed is checked on the way.
    if (QString(testo).remove(u'&') == QLatin1String("Annulla")) p->setProperty(ProprietaSenzaControlli, true);
    return p;
}

QHBoxLayout* PulsantiADestra(const QList<QPushButton*>& pulsanti) {
    auto* riga = new QHBoxLayout;
    riga->addStretch();
    for (QPushButton* p : pulsanti) riga->addWidget(p);
    return riga;
}

QListWidget* ListaRighe(QWidget* finestra, const QString& nome) {
    auto* lista = new QListWidget(finestra);
    lista->setObjectName(nome);
    lista->setFont(QFont(QStringLiteral("Courier New")));
    return lista;
}

QComboBox* Elenco(QWidget* finestra, const QString& nome, const QStringList& voci, int scelta) {
    auto* c = new QComboBox(finestra);
    c->setObjectName(nome);
    c->addItems(voci);
    c->setCurrentIndex(scelta);
    return c;
}

void LarghezzaCaratteri(QLineEdit* campo, int caratteri) {
    const QFontMetrics fm(campo->font());
    const QMargins m = campo->textMargins();
    const int cornice = 2 * campo->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, campo);
    const int larghezza = fm.horizontalAdvance(QString(std::min(caratteri, 60), u'x')) + m.left() + m.right() +
                          cornice + 8;  // the field's own inner margins
    campo->setMinimumWidth(larghezza);
}

Modulo::Modulo(QWidget* finestra, QGridLayout* griglia)
    : finestra_(finestra), griglia_(griglia ? griglia : new QGridLayout(finestra)) {
    SeguiIlFuoco();
    riga_ = griglia_->count() > 0 ? griglia_->rowCount() : 0;
}

void Modulo::riga(QLabel* etichetta, QWidget* campo) {
    griglia_->addWidget(etichetta, riga_, 0);
    griglia_->addWidget(campo, riga_, 1, Qt::AlignLeft);
    ++riga_;
}

void Modulo::rigaIntera(QWidget* w) { griglia_->addWidget(w, riga_++, 0, 1, 2); }

void Modulo::rigaIntera(QLayout* l) { griglia_->addLayout(l, riga_++, 0, 1, 2); }

Pulsanti OkAnnulla(QWidget* finestra, const NomiPulsanti& nomi) {
    Pulsanti p;
    p.ok = Pulsante(finestra, nomi.testoOk, nomi.nomeOk);
    p.annulla = Pulsante(finestra, nomi.testoAnnulla, nomi.nomeAnnulla);
    p.annulla->setProperty(ProprietaSenzaControlli, true);
    p.riga = new QHBoxLayout;
    p.riga->addStretch(1);
    p.riga->addWidget(p.ok);
    p.riga->addWidget(p.annulla);
    return p;
}

QString ACapo(const QString& testo, int caratteri) {
    QStringList righe;
    QString riga;
    for (const QString& parola : testo.split(u' ', Qt::SkipEmptyParts)) {
        if (!riga.isEmpty() && riga.size() + 1 + parola.size() > caratteri) {
            righe << riga;
            riga.clear();
        }
        riga += (riga.isEmpty() ? QString() : QStringLiteral(" ")) + parola;
    }
    if (!riga.isEmpty()) righe << riga;
    return righe.join(u'\n');
}

void Ingrigisci(QWidget* campo, bool grigio) {
    const QColor grigioChiaro(224, 224, 224);
    QPalette p = campo->palette();
    if (qobject_cast<QLabel*>(campo)) {
        campo->setAutoFillBackground(grigio);  // not grey: the window's background shows through
        if (!grigio) return;
        p.setColor(QPalette::Window, grigioChiaro);
    } else {
        p.setColor(QPalette::Base, grigio ? grigioChiaro : campo->window()->palette().color(QPalette::Base));
    }
    campo->setPalette(p);
}

void Abilita(QWidget* campo, bool abilitato) {
    campo->setEnabled(abilitato);
    Ingrigisci(campo, !abilitato);
}

bool CambioDiFuocoVero(const QEvent* e) {
    // A refusing field taking the focus back is no move of the user's: the field it leaves is checked when the user
    // leaves it (two refusing fields would otherwise take the focus from each other for ever), and the field
    // itself is not entered anew, so what was typed there stays to be corrected.
    // (Its page of tabs coming forward on the way moves the focus too: no exit either.)
    if (riprende) return false;
    const auto motivo = static_cast<const QFocusEvent*>(e)->reason();
    if (motivo == Qt::PopupFocusReason || motivo == Qt::ActiveWindowFocusReason || motivo == Qt::MenuBarFocusReason)
        return false;
    // A button running the exit of the field leaves it, whatever started the button.
    if (usciteInCorso > 0) return true;
    // The window sending the focus on from the field the user left (to the row's VAT code): the control the user
    // was moving to is neither entered nor left by that.
    // (A dialog those actions open has gestures of its own.)
    if (gestiDelleAzioni == GestiAperti() + 1) return false;
    // Only a gesture of the user's in the window moves its focus: a focus that comes and goes with no such gesture
    // (another window activated or brought back, a frame maximized or restored, a message box or a popup, the
    // program after the event) leaves no field and enters none.
    const Gesto* g = GestoInCorso();
    if (!g || !g->forma) return false;
    QWidget* qui = FuocoDelGesto(*g);  // the control entered, or the one the focus goes to
    if (!qui) return false;
    if (e->type() == QEvent::FocusOut) return lasciato && lasciato != qui && FormaDi(lasciato) == g->forma;
    // Coming back to the control that held the window's focus (a click on it from another window) is no entry.
    return qui != g->campoPrima || g->fuocoNellaForma;
}

bool UscitaVera(const QEvent* e) { return e->type() == QEvent::FocusOut && CambioDiFuocoVero(e); }

bool EntrataVera(const QEvent* e) {
    if (e->type() != QEvent::FocusIn || !CambioDiFuocoVero(e)) return false;
    const auto motivo = static_cast<const QFocusEvent*>(e)->reason();
    return motivo == Qt::TabFocusReason || motivo == Qt::BacktabFocusReason || motivo == Qt::MouseFocusReason ||
           motivo == Qt::ShortcutFocusReason;
}

bool VersoSenzaControlli() {
    // Only activating the button skips the checks (a click on it, its letter): Tab onto it is a move like any other.
    const Gesto* g = GestoInCorso();
    if (!g || !g->forma || (g->tipo != TipoGesto::Clic && g->tipo != TipoGesto::Scorciatoia)) return false;
    const QWidget* verso = FuocoDelGesto(*g);
    return verso && g->bersaglio == verso && verso->property(ProprietaSenzaControlli).toBool();
}

bool UscitaDaControllare(const QEvent* e) { return UscitaVera(e) && !VersoSenzaControlli(); }

namespace {

// A field on a page of tabs not shown brings its page forward, so the focus never stands where the user cannot see
// it.
void MostraLaPagina(QWidget* campo) {
    for (QWidget* pagina = campo; pagina && !pagina->isWindow(); pagina = pagina->parentWidget()) {
        QWidget* pila = pagina->parentWidget();
        auto* schede = pila ? qobject_cast<QTabWidget*>(pila->parentWidget()) : nullptr;
        if (schede && qobject_cast<QStackedWidget*>(pila) && schede->indexOf(pagina) >= 0)
            schede->setCurrentWidget(pagina);
    }
}

// `campo` takes the focus back: the field that holds it now is left without its exit being checked. A date refused
// comes back wholly selected, to be typed again whole or corrected, whatever the window did to it.
void RiprendeIlFuoco(QWidget* campo, bool rifiutato) {
    const QPointer<QWidget> prima = riprende;
    riprende = campo;
    MostraLaPagina(campo);
    campo->setFocus(Qt::OtherFocusReason);
    riprende = prima;
    if (auto* data = qobject_cast<CampoData*>(campo); data && rifiutato) data->selectAll();
}

}  // namespace

void RifiutaCampo(QWidget* campo) {
    ++rifiuti;
    RiprendeIlFuoco(campo, true);
}

void RiprendiFuoco(QWidget* campo) {
    ++rifiuti;
    QTimer::singleShot(0, campo, [campo] { RiprendeIlFuoco(campo, true); });
}

int RifiutiFinora() { return rifiuti; }

void RidaiFuoco(QWidget* campo) {
    QTimer::singleShot(0, campo, [campo] { RiprendeIlFuoco(campo, false); });
}

void EseguiControlliInAttesa() {
    while (!controlliInAttesa.empty()) {
        ControlloInAttesa c = std::move(controlliInAttesa.front());
        controlliInAttesa.erase(controlliInAttesa.begin());
        if (c.campo && CampoLasciabile(c.campo)) c.controllo();
    }
}

void ControllaDopoUscita(QWidget* campo, std::function<void()> controllo) {
    controlliInAttesa.push_back({campo, std::move(controllo)});
    QTimer::singleShot(0, campo, [] { EseguiControlliInAttesa(); });
}

namespace {

// Runs the exit of `campo` for `pulsante`: false when it refused.
bool EsciPer(QWidget* campo, QWidget* pulsante) {
    const int prima = rifiuti;
    ++usciteInCorso;
    if (campo->hasFocus()) {
        pulsante->setFocus(Qt::OtherFocusReason);  // the field's FocusOut runs as on any focus change
    } else {
        // The window is not the active one: the field is left all the same.
        QFocusEvent fuori(QEvent::FocusOut, Qt::OtherFocusReason);
        QCoreApplication::sendEvent(campo, &fuori);
    }
    --usciteInCorso;
    return rifiuti == prima;
}

}  // namespace

bool EsciDalCampo(QWidget* pulsante) {
    QWidget* campo = FormaDi(pulsante)->focusWidget();
    if (!campo || campo == pulsante) return true;
    return EsciPer(campo, pulsante);
}

bool DateIntere(QWidget* pulsante) {
    QWidget* forma = FormaDi(pulsante);
    QWidget* primo = forma->window();
    QWidget* w = primo;
    do {
        auto* data = qobject_cast<CampoData*>(w);
        if (data && FormaDi(data) == forma && SuUnaPagina(data, forma) && data->isEnabled() && !data->isReadOnly()) {
            // Untouched: the year's empty mask, or a field the window emptied of its mask too.
            const bool intatta = data->vuota() || data->testo().isEmpty();
            if (!intatta && !data->controllaPerIlLavoro()) {
                RifiutaCampo(data);
                return false;
            }
        }
        w = w->nextInFocusChain();
    } while (w && w != primo);
    return true;
}

bool PrimaDelLavoro(QWidget* pulsante) {
    if (pulsante->property(ProprietaSenzaControlli).toBool()) return true;
    QPointer<QWidget> vivo(pulsante);
    return EsciDalCampo(pulsante) && vivo && DateIntere(pulsante);
}

bool UscitaDaPulsante() { return usciteInCorso > 0; }

}  // namespace plimo::kit
