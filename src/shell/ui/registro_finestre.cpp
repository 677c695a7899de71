/*
 * Keeps a table of window factories and a second table of guarded pointers to the windows they
 * made. Showing a name first looks for a live window and brings it forward; failing that, crea()
 * runs the factory and the result goes into an MDI child window, a top-level window or a modal
 * dialog. Two wrapper classes tie the closing of a frame to the closing of the window inside it.
 * Because closing destroys these windows, their pointers empty by themselves and the next request
 * builds a fresh one. The free functions at the end count, close and place windows without using
 * the tables.
 */
#include "shell/ui/registro_finestre.h"

#include "common/ui/kit/dimensioni.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QLayout>
#include <QVBoxLayout>

#include <exception>

namespace plimo {

namespace {

// Closing the window inside a child window (its "Annulla", its own close()) closes the child window with it,
// and the child window's close box asks the window first: a window that refuses stays.
class SottoFinestra : public QMdiSubWindow {
public:
    explicit SottoFinestra(QWidget* finestra) {
        // Closing deletes the child window and, as its child, the window inside; that is what
        // empties the QPointer in caricate_.
        setAttribute(Qt::WA_DeleteOnClose);
        setWidget(finestra);
        // A dialog that ends through accept() or reject() hides itself, which would leave an empty
        // frame in the area.
        if (auto* dialogo = qobject_cast<QDialog*>(finestra))
            connect(dialogo, &QDialog::finished, this, [this] { close(); });
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        // The window closes itself: the child window closes instead, asking the window on the way.
        if (o == widget() && e->type() == QEvent::Close && !chiudendo_) {
            // The outcome goes back into the event, so the caller of the window's close() learns
            // whether the frame closed.
            e->setAccepted(close());
            return true;
        }
        // The base class watches its inner widget through this same filter, so other events must
        // still reach it.
        return QMdiSubWindow::eventFilter(o, e);
    }
    void closeEvent(QCloseEvent* e) override {
        // The close box: the window is asked through its own close handling.
        chiudendo_ = true;
        // The base class calls close() on the inner widget. With chiudendo_ set, that Close event
        // passes the filter and reaches the window's own handler instead of starting another close
        // of the frame.
        QMdiSubWindow::closeEvent(e);
        chiudendo_ = false;
    }

private:
    bool chiudendo_ = false;
};

// A modal window that is not a dialog of its own is shown inside one; closing the window closes the dialog.
class DialogoOspite : public QDialog {
public:
    DialogoOspite(QWidget* finestra, QWidget* parent) : QDialog(parent), finestra_(finestra) {
        auto* l = new QVBoxLayout(this);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(finestra);
        // Title and object name are copied once; a later change in the window does not reach the
        // dialog.
        setWindowTitle(finestra->windowTitle());
        setObjectName(finestra->objectName());
        finestra->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == finestra_ && e->type() == QEvent::Close && !chiudendo_) {
            chiudendo_ = true;
            const bool chiusa = close();
            chiudendo_ = false;
            e->setAccepted(chiusa);
            return true;
        }
        return QDialog::eventFilter(o, e);
    }
    void closeEvent(QCloseEvent* e) override {
        // The window decides first.
        chiudendo_ = true;
        // A window already destroyed has nothing to refuse, so the dialog may close.
        const bool chiusa = finestra_ ? finestra_->close() : true;
        chiudendo_ = false;
        if (!chiusa) {
            e->ignore();
            return;
        }
        QDialog::closeEvent(e);
    }
    void reject() override {
        // Esc arrives here. Going through close() lets closeEvent() ask the window, and a refusal
        // leaves the dialog open.
        if (close()) QDialog::reject();
    }

private:
    QPointer<QWidget> finestra_;
    bool chiudendo_ = false;
};

// Popups, tooltips and splash screens are top-level widgets too; this keeps them out of counting
// and closing.
bool eFinestra(const QWidget* w) {
    const Qt::WindowType t = w->windowType();
    return t == Qt::Window || t == Qt::Dialog || t == Qt::Sheet || t == Qt::Tool;
}

}  // namespace

RegistroFinestre& RegistroFinestre::istanza() {
    static RegistroFinestre registro;
    return registro;
}

void RegistroFinestre::registra(const QString& nome, FabbricaFinestra fabbrica) {
    fabbriche_[nome] = std::move(fabbrica);
    if (osservatore_) osservatore_();
}

// A window already loaded stays in caricate_, so mostra() can still bring it forward after its
// factory is gone.
void RegistroFinestre::rimuovi(const QString& nome) {
    fabbriche_.erase(nome);
    if (osservatore_) osservatore_();
}

bool RegistroFinestre::disponibile(const QString& nome) const { return fabbriche_.count(nome) != 0; }

// An entry outlives its window: the QPointer then yields nullptr, the same answer as for a name
// that was not loaded.
QWidget* RegistroFinestre::finestra(const QString& nome) const {
    const auto it = caricate_.find(nome);
    return it == caricate_.end() ? nullptr : it->second.data();
}

void RegistroFinestre::impostaArea(QMdiArea* area) { area_ = area; }

// Turns a missing factory, a null result and an exception into one outcome: nullptr plus a text.
// `errore` may be null and is written only on failure, so a caller must not read an old text as a
// new error.
QWidget* RegistroFinestre::crea(const QString& nome, QString* errore) {
    const auto it = fabbriche_.find(nome);
    QString descrizione;
    QWidget* w = nullptr;
    if (it == fabbriche_.end()) {
        descrizione = QStringLiteral("La finestra %1 non è disponibile").arg(nome);
    } else {
        try {
            w = it->second();
            if (!w) descrizione = QStringLiteral("La finestra %1 non è disponibile").arg(nome);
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

QMdiSubWindow* RegistroFinestre::inArea(QWidget* w) {
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (auto* sotto = qobject_cast<QMdiSubWindow*>(p)) return sotto;
    return nullptr;
}

QWidget* RegistroFinestre::mostra(const QString& nome, QString* errore) {
    if (QWidget* w = finestra(nome)) {
        if (QMdiSubWindow* sotto = inArea(w)) {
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
    if (area_) {
        auto* sotto = new SottoFinestra(w);
        // The child window must be in the area before it is placed, since PosizionaFinestra()
        // measures its parent, and sized before that, since centring uses its size.
        area_->addSubWindow(sotto);
        kit::Dimensiona(sotto);
        PosizionaFinestra(sotto);
        sotto->show();
        area_->setActiveSubWindow(sotto);
    } else {
        w->setAttribute(Qt::WA_DeleteOnClose);
        if (auto* dialogo = qobject_cast<QDialog*>(w))
            QObject::connect(dialogo, &QDialog::finished, dialogo, [dialogo] { dialogo->close(); });
        kit::Dimensiona(w);
        PosizionaFinestra(w);
        w->show();
    }
    return w;
}

// The value -1 means no result was awaited: loading failed, the window was already loaded, or
// senzaAttesa_ is set. A dialog that was rejected gives 0 instead.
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
    QDialog* dialogo = qobject_cast<QDialog*>(w);
    if (dialogo) {
        // Giving a parent without window flags would embed the dialog in the main window;
        // Qt::Dialog keeps it a separate window.
        dialogo->setParent(principale, dialogo->windowFlags() | Qt::Dialog);
    } else {
        dialogo = new DialogoOspite(w, principale);
    }
    kit::Dimensiona(dialogo);
    PosizionaFinestra(dialogo);
    if (senzaAttesa_) {
        dialogo->setAttribute(Qt::WA_DeleteOnClose);
        dialogo->setWindowModality(Qt::ApplicationModal);
        QObject::connect(dialogo, &QDialog::finished, dialogo, [dialogo] { dialogo->deleteLater(); });
        dialogo->show();
        return -1;
    }
    // The dialog may be destroyed while exec() runs; the guarded pointer is then null and the
    // delete does nothing.
    QPointer<QDialog> vivo = dialogo;
    const int esito = dialogo->exec();
    delete vivo.data();
    return esito;
}

// Works in three passes: child windows, loaded windows outside the area, then other visible
// top-level windows. A refusal is remembered but does not stop the rest.
bool RegistroFinestre::chiudiTutte() {
    bool tutte = true;
    if (area_) {
        for (QMdiSubWindow* sotto : area_->subWindowList()) {
            if (!sotto->close()) tutte = false;
        }
    }
    QWidget* principale = area_ ? area_->window() : nullptr;
    for (auto& [nome, w] : caricate_) {
        // Destroyed windows are skipped, and those inside a child window were asked in the first
        // pass.
        if (!w || inArea(w)) continue;
        if (w->window() == principale) continue;
        if (!w->window()->close()) tutte = false;
    }
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w == principale || !w->isVisible() || !eFinestra(w)) continue;
        if (!w->close()) tutte = false;
    }
    return tutte;
}

// A visible main window with two visible child windows and one plain dialog gives 1 + 2 + 1 = 4.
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

bool ChiudiFinestra(QWidget* w) {
    if (!w) return true;
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (auto* sotto = qobject_cast<QMdiSubWindow*>(p)) return sotto->close();
    return w->window()->close();
}

void PosizionaFinestra(QWidget* w, int divisoreAlto) {
    // A window may ask for its own place: at the top left corner, or another fraction of the free height.
    QWidget* finestra = w;
    if (auto* sotto = qobject_cast<QMdiSubWindow*>(w); sotto && sotto->widget()) finestra = sotto->widget();
    // A dialog with a single widget in its layout, such as DialogoOspite, takes the placing
    // properties of that widget, unless it carries ProprietaInAltoASinistra itself, even as false.
    if (auto* ospite = qobject_cast<QDialog*>(w); ospite && !ospite->property(ProprietaInAltoASinistra).isValid())
        if (QLayout* l = ospite->layout(); l && l->count() == 1 && l->itemAt(0)->widget())
            finestra = l->itemAt(0)->widget();
    if (finestra->property(ProprietaInAltoASinistra).toBool()) {
        // For a child window the empty rectangle gives (0, 0), the corner of its parent.
        const QRect libero = w->isWindow() && w->screen() ? w->screen()->availableGeometry() : QRect();
        w->move(libero.topLeft());
        return;
    }
    // An unset property reads as 0 and leaves the argument in force.
    if (const int proprio = finestra->property(ProprietaDivisoreAlto).toInt(); proprio > 0) divisoreAlto = proprio;
    if (divisoreAlto <= 0) divisoreAlto = 8;
    // A dialog over the main window stands on the main window.
    if (w->isWindow() && w->parentWidget() && w->parentWidget()->window()->isVisible()) {
        kit::CentraSu(w, w->parentWidget()->window(), divisoreAlto);
        return;
    }
    QRect libero;
    if (w->isWindow()) {
        QScreen* schermo = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
        if (!schermo) return;
        libero = schermo->availableGeometry();
    } else if (QWidget* p = w->parentWidget()) {
        libero = p->rect();
    } else {
        return;
    }
    const QSize dimensione = w->frameGeometry().size().isValid() ? w->frameGeometry().size() : w->size();
    // In a free area of 1280 x 800, a window of 480 x 400 with divisor 8 gets left 400 and top 50.
    // One 1400 wide would get -60, so the limit of 0 keeps its left edge in view.
    const int sinistra = std::max(0, (libero.width() - dimensione.width()) / 2);
    const int alto = std::max(0, (libero.height() - dimensione.height()) / divisoreAlto);
    w->move(libero.left() + sinistra, libero.top() + alto);
}

}  // namespace plimo
