#include "common/ui/registro_finestre.h"

#include "common/parametri_finestre.h"
#include "common/ui/kit/dimensioni.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <utility>

namespace plimo {

namespace {

// The frame around a window: a child window of the main window's area, or a dialog around a window shown
// modally. Closing the window (its "Annulla", its own close()) closes the frame with it, and the frame's close box
// asks the window first: a window that refuses stays. The frame bears the window's caption.
template <class Cornice>
class Ospite : public Cornice {
public:
    template <class... Argomenti>
    explicit Ospite(QWidget* finestra, Argomenti&&... argomenti)
        : Cornice(std::forward<Argomenti>(argomenti)...), finestra_(finestra) {
        this->setWindowTitle(finestra->windowTitle());
        finestra->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == finestra_ && e->type() == QEvent::Close && !chiudendo_) {
            // The window closes itself: its own close handling runs here (the frame's closing would find the
            // window closing already and pass it over), then the frame closes with it.
            static_cast<QObject*>(finestra_.data())->event(e);
            if (e->isAccepted()) e->setAccepted(this->close());
            return true;
        }
        if (o == finestra_ && e->type() == QEvent::WindowTitleChange) this->setWindowTitle(finestra_->windowTitle());
        return Cornice::eventFilter(o, e);
    }
    void closeEvent(QCloseEvent* e) override {
        // The window decides first.
        chiudendo_ = true;
        const bool chiusa = finestra_ ? finestra_->close() : true;
        chiudendo_ = false;
        if (!chiusa) {
            e->ignore();
            return;
        }
        Cornice::closeEvent(e);
        if (e->isAccepted()) RegistroFinestre::istanza().dimentica(finestra_);
    }

private:
    QPointer<QWidget> finestra_;
    bool chiudendo_ = false;
};

// A child window of the main window's area. The window stands inside a scroll area, so that a window that needs
// more room than the area has shows scroll bars instead of being cut.
class SottoFinestra : public Ospite<QMdiSubWindow> {
public:
    explicit SottoFinestra(QWidget* finestra) : Ospite(finestra) {
        setAttribute(Qt::WA_DeleteOnClose);
        setObjectName(QStringLiteral("cornice") + finestra->objectName());
        auto* scorrimento = new QScrollArea;
        scorrimento->setObjectName(QStringLiteral("scorrimentoFinestra"));
        scorrimento->setFrameShape(QFrame::NoFrame);
        scorrimento->setFocusPolicy(Qt::NoFocus);
        scorrimento->setWidgetResizable(true);
        scorrimento->setWidget(finestra);
        setWidget(scorrimento);
        if (!finestra->windowIcon().isNull()) setWindowIcon(finestra->windowIcon());
        if (auto* dialogo = qobject_cast<QDialog*>(finestra))
            connect(dialogo, &QDialog::finished, this, [this] { close(); });
        // A click on a part of the window that takes no focus (its background, a label, a tab bar's arrows)
        // leaves the focus on the control that holds it, as in a window of its own, and runs no exit of that
        // control: the frame takes the focus on a click (and activates) only while none of its controls has it.
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* ora) {
            setFocusPolicy(ora && isAncestorOf(ora) ? Qt::TabFocus : Qt::StrongFocus);
        });
    }

    // The room of the window inside this frame, for a frame of `esterna`, and the other way round.
    QSize interna(const QSize& esterna) const { return esterna.shrunkBy(contentsMargins()); }
    QSize esterna(const QSize& interna) const { return interna.grownBy(contentsMargins()); }
};

// A modal window that is not a dialog of its own is shown inside one.
class DialogoOspite : public Ospite<QDialog> {
public:
    DialogoOspite(QWidget* finestra, QWidget* parent) : Ospite(finestra, parent) {
        auto* l = new QVBoxLayout(this);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(finestra);
        setObjectName(finestra->objectName());
    }

protected:
    void reject() override {
        if (close()) QDialog::reject();
    }
};

bool eFinestra(const QWidget* w) {
    const Qt::WindowType t = w->windowType();
    return t == Qt::Window || t == Qt::Dialog || t == Qt::Sheet || t == Qt::Tool;
}

// The room of a top-level window in screen coordinates: the main window's area when the window stands over a
// visible main window (so that its menu bar and toolbar stay in sight), the screen otherwise.
QRect Stanza(const QWidget* w, const QMdiArea* area) {
    const QRect schermo = kit::Schermo(w);
    const QWidget* sopra = w->parentWidget() ? w->parentWidget()->window() : nullptr;
    if (!sopra || !sopra->isVisible()) return schermo;
    QRect stanza = sopra->frameGeometry();
    if (area && area->window() == sopra && area->isVisible())
        stanza = QRect(area->viewport()->mapToGlobal(QPoint(0, 0)), area->viewport()->size());
    return stanza.intersected(schermo).isEmpty() ? schermo : stanza;
}

}  // namespace

int RientroInAlto(int puntiPerPollice) { return (400 * puntiPerPollice + 720) / 1440; }

namespace {

// The place of a window of `dimensione` in `stanza` by its rule.
QPoint Posizione(const QRect& stanza, const QSize& dimensione, Posto posto) {
    const int liberaX = std::max(0, stanza.width() - dimensione.width());
    const int liberaY = std::max(0, stanza.height() - dimensione.height());
    int x = liberaX / 2, y = liberaY / 8;
    switch (posto) {
    case Posto::Ottavo: break;
    case Posto::Centro: y = liberaY / 2; break;
    case Posto::InAlto: y = 0; break;
    case Posto::AngoloInAlto: x = y = 0; break;
    case Posto::SinistraOttavo: x = 0; break;
    case Posto::InAltoRientrato:
        x = std::min(liberaX, RientroInAlto(QGuiApplication::primaryScreen()
                                                ? qRound(QGuiApplication::primaryScreen()->logicalDotsPerInchX())
                                                : 96));
        y = 0;
        break;
    }
    return stanza.topLeft() + QPoint(x, y);
}

// Gives the focus to the field the window chose while it was being built (`scelto`), or else to its first control
// in the Tab order.
void DaiFuoco(QWidget* w, QWidget* scelto) {
    QWidget* campo = scelto;
    if (!campo || !w->isAncestorOf(campo)) {
        campo = nullptr;
        for (QWidget* p = w->nextInFocusChain(); p && p != w; p = p->nextInFocusChain()) {
            if (w->isAncestorOf(p) && p->isVisibleTo(w) && p->isEnabled() && (p->focusPolicy() & Qt::TabFocus)) {
                campo = p;
                break;
            }
        }
    }
    if (campo) campo->setFocus(Qt::OtherFocusReason);
}

// The room a window manager's frame takes around a top-level window: known once it is shown; before, the frame
// of the window it stands over, or an estimate.
QSize Cornice(const QWidget* w) {
    if (w->isVisible()) return w->frameGeometry().size() - w->size();
    const QWidget* sopra = w->parentWidget() ? w->parentWidget()->window() : nullptr;
    if (sopra && sopra->isVisible() && !sopra->isMaximized()) return sopra->frameGeometry().size() - sopra->size();
    const int titolo = std::max(24, w->style()->pixelMetric(QStyle::PM_TitleBarHeight));
    return {8, titolo + 8};
}

// Background, size and place of a top-level window (a dialog, or a window without the main window's area).
void PreparaAlto(QWidget* w, RegolaFinestra regola, const QMdiArea* area) {
    const QRect schermo = kit::Schermo(w);
    const QSize cornice = Cornice(w);
    kit::Dimensiona(w, QSize(schermo.width() * 9 / 10, schermo.height() * 9 / 10).boundedTo(schermo.size() - cornice));
    if (regola.sfondo) ApplicaSfondo(w);
    // move() places the frame: the frame stands in the room and on the screen.
    const QSize esterna = w->size() + cornice;
    QPoint punto = Posizione(Stanza(w, area), esterna, regola.posto);
    punto.setX(std::clamp(punto.x(), schermo.left(), std::max(schermo.left(), schermo.right() + 1 - esterna.width())));
    punto.setY(std::clamp(punto.y(), schermo.top(), std::max(schermo.top(), schermo.bottom() + 1 - esterna.height())));
    w->move(punto);
}

}  // namespace

RegistroFinestre& RegistroFinestre::istanza() {
    static RegistroFinestre registro;
    return registro;
}

void RegistroFinestre::registra(const QString& nome, FabbricaFinestra fabbrica, RegolaFinestra regola) {
    fabbriche_[nome] = {std::move(fabbrica), regola};
    if (osservatore_) osservatore_();
}

void RegistroFinestre::rimuovi(const QString& nome) {
    fabbriche_.erase(nome);
    if (osservatore_) osservatore_();
}

bool RegistroFinestre::disponibile(const QString& nome) const { return fabbriche_.count(nome) != 0; }

QStringList RegistroFinestre::nomi() const {
    QStringList n;
    for (const auto& [nome, voce] : fabbriche_) n << nome;
    return n;
}

RegolaFinestra RegistroFinestre::regola(const QString& nome) const {
    const auto it = fabbriche_.find(nome);
    return it == fabbriche_.end() ? RegolaFinestra{} : it->second.regola;
}

QWidget* RegistroFinestre::finestra(const QString& nome) const {
    const auto it = caricate_.find(nome);
    return it == caricate_.end() ? nullptr : it->second.data();
}

void RegistroFinestre::impostaArea(QMdiArea* area) { area_ = area; }

void RegistroFinestre::dimentica(const QWidget* finestra) {
    for (auto it = caricate_.begin(); it != caricate_.end();) {
        if (it->second == finestra) it = caricate_.erase(it);
        else ++it;
    }
}

QWidget* RegistroFinestre::crea(const QString& nome, QString* errore) {
    const auto it = fabbriche_.find(nome);
    QString descrizione;
    QWidget* w = nullptr;
    if (it == fabbriche_.end()) {
        descrizione = QStringLiteral("La finestra %1 non è disponibile").arg(nome);
    } else {
        try {
            w = it->second.fabbrica();  // nullptr: the window told the user why it did not load
        } catch (const std::exception& e) {
            descrizione = QString::fromUtf8(e.what());
        } catch (...) {
            descrizione = QStringLiteral("Errore sconosciuto");
        }
    }
    if (!w) {
        if (errore) *errore = descrizione;
        return nullptr;
    }
    if (w->objectName().isEmpty()) w->setObjectName(nome);
    caricate_[nome] = w;
    return w;
}

QWidget* RegistroFinestre::mostra(const QString& nome, QString* errore) {
    if (QWidget* w = finestra(nome)) {
        if (QMdiSubWindow* sotto = SottoFinestraDi(w)) {
            if (sotto->isMinimized()) sotto->showNormal();
            sotto->show();
            if (area_) area_->setActiveSubWindow(sotto);
            sotto->raise();
        } else {
            if (w->isMinimized()) w->showNormal();
            w->show();
            w->raise();
            w->activateWindow();
        }
        return w;
    }
    QWidget* w = crea(nome, errore);
    if (!w) return nullptr;
    const RegolaFinestra r = regola(nome);
    if (!area_) {
        w->setAttribute(Qt::WA_DeleteOnClose);
        if (auto* dialogo = qobject_cast<QDialog*>(w))
            QObject::connect(dialogo, &QDialog::finished, dialogo, [dialogo] { dialogo->close(); });
        PreparaAlto(w, r, nullptr);
        w->show();
        return w;
    }
    // The scroll area that takes the window resizes it: what the window asked for itself stands.
    const QPointer<QWidget> scelto = w->focusWidget();
    const bool dimensionata = w->testAttribute(Qt::WA_Resized);
    const QSize propria = w->size();
    auto* sotto = new SottoFinestra(w);
    area_->addSubWindow(sotto);
    w->setAttribute(Qt::WA_Resized, dimensionata);
    if (dimensionata) w->resize(propria);
    // The room of the window: the area less the child window's frame. A window that needs more scrolls.
    const QSize stanza = area_->viewport()->size();
    const QSize interna = kit::Dimensiona(w, sotto->interna(stanza));
    sotto->resize(sotto->esterna(interna).boundedTo(stanza));
    if (r.sfondo) ApplicaSfondo(w);
    sotto->move(Posizione(QRect(QPoint(0, 0), stanza), sotto->size(), r.posto));
    sotto->show();
    area_->setActiveSubWindow(sotto);
    DaiFuoco(w, scelto);
    return w;
}

int RegistroFinestre::mostraModale(const QString& nome, QString* errore) {
    QWidget* principale = area_ ? area_->window() : QApplication::activeWindow();
    QWidget* w = finestra(nome);
    if (w) {
        // Already loaded (a modal window open over another one cannot be chosen again): to the front.
        mostra(nome);
        return -1;
    }
    w = crea(nome, errore);
    if (!w) return -1;
    const RegolaFinestra r = regola(nome);
    QDialog* dialogo = qobject_cast<QDialog*>(w);
    if (dialogo) {
        dialogo->setParent(principale, dialogo->windowFlags() | Qt::Dialog);
    } else {
        dialogo = new DialogoOspite(w, principale);
    }
    PreparaAlto(dialogo, r, area_);
    if (r.sfondo && dialogo != w) ApplicaSfondo(w);
    if (senzaAttesa_) {
        dialogo->setAttribute(Qt::WA_DeleteOnClose);
        dialogo->setWindowModality(Qt::ApplicationModal);
        QObject::connect(dialogo, &QDialog::finished, dialogo, [dialogo] { dialogo->deleteLater(); });
        dialogo->show();
        return -1;
    }
    QPointer<QDialog> vivo = dialogo;
    const int esito = dialogo->exec();
    delete vivo.data();
    return esito;
}

bool RegistroFinestre::chiudiTutte() {
    bool tutte = true;
    if (area_) {
        for (QMdiSubWindow* sotto : area_->subWindowList()) {
            if (!sotto->close()) tutte = false;
        }
    }
    QWidget* principale = area_ ? area_->window() : nullptr;
    const auto caricate = caricate_;  // a window that closes leaves the registry's list
    for (const auto& [nome, w] : caricate) {
        if (!w || SottoFinestraDi(w)) continue;
        if (w->window() == principale) continue;
        if (!w->window()->close()) tutte = false;
    }
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w == principale || !w->isVisible() || !eFinestra(w)) continue;
        if (!w->close()) tutte = false;
    }
    return tutte;
}

void PreparaFinestra(QWidget* finestra, RegolaFinestra regola) {
    PreparaAlto(finestra, regola, RegistroFinestre::istanza().area());
}

QPixmap SfondoFinestre() {
    if (ParametriFinestreInUso().stileSfondo <= 0) return {};
    return RegistroFinestre::istanza().sfondo();
}

void ApplicaSfondo(QWidget* finestra) {
    const QPixmap sfondo = SfondoFinestre();
    if (sfondo.isNull() || !finestra) return;
    QPalette tavolozza = finestra->palette();
    tavolozza.setBrush(QPalette::Window,
                       QBrush(sfondo.scaled(sfondo.width(), std::max(sfondo.height(), finestra->height()))));
    finestra->setPalette(tavolozza);
    finestra->setAutoFillBackground(true);
}

int FinestreAperte() {
    int aperte = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || !eFinestra(w)) continue;
        ++aperte;
        for (QMdiArea* area : w->findChildren<QMdiArea*>()) {
            for (QMdiSubWindow* sotto : area->subWindowList())
                if (sotto->isVisible()) ++aperte;
        }
    }
    return aperte;
}

QMdiSubWindow* SottoFinestraDi(const QWidget* w) {
    for (QWidget* p = w ? w->parentWidget() : nullptr; p; p = p->parentWidget())
        if (auto* sotto = qobject_cast<QMdiSubWindow*>(p)) return sotto;
    return nullptr;
}

bool ChiudiFinestra(QWidget* w) {
    if (!w) return true;
    if (QMdiSubWindow* sotto = SottoFinestraDi(w)) return sotto->close();
    return w->window()->close();
}

}  // namespace plimo
