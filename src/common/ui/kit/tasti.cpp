#include "common/ui/kit/tasti.h"

#include "base/servizi.h"
#include "common/ui/kit/gesti.h"
#include "common/ui/kit/uscita_campo.h"
#include "common/ui/registro_finestre.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>

namespace plimo::kit {

namespace {

class FiltroEsc : public QObject {
public:
    FiltroEsc(QObject* dove, std::function<void()> azione) : QObject(dove), azione_(std::move(azione)) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return false;
        const auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() != Qt::Key_Escape || (k->modifiers() & ~Qt::KeypadModifier)) return false;
        if (azione_) azione_();
        return true;
    }

private:
    std::function<void()> azione_;
};

class FiltroScelta : public QObject {
public:
    explicit FiltroScelta(QAbstractItemView* lista) : QObject(lista), lista_(lista) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return false;
        const auto* tasto = static_cast<QKeyEvent*>(e);
        const int k = tasto->key();
        // A blank typed while a name is being typed to find a line ("rossi m") is one of its letters: the list's
        // own search takes it, as it takes the letters, and chooses nothing.
        const bool inRicerca = ricerca_.isValid() && ricerca_.elapsed() < QApplication::keyboardInputInterval();
        if (k == Qt::Key_Space && inRicerca) {
            ricerca_.start();
            return false;
        }
        if (k != Qt::Key_Return && k != Qt::Key_Enter && k != Qt::Key_Space) {
            if (!tasto->text().isEmpty() && tasto->text().at(0).isPrint()) ricerca_.start();
            else ricerca_.invalidate();
            return false;
        }
        ricerca_.invalidate();
        const QModelIndex indice = lista_->currentIndex();
        if (!indice.isValid()) return false;
        emit lista_->doubleClicked(indice);
        return true;
    }

private:
    QAbstractItemView* lista_;
    QElapsedTimer ricerca_;  // since the last letter typed into the list to find a line
};

// Selects the field's whole text as the focus comes, after the field's own handling of it, and again after the
// press of the click that brought the focus: the caret that press places is no choice of the user's. A later
// click places the caret. Read from the events themselves: no timer, nothing kept for a later event.
class FiltroSelezione : public QObject {
public:
    explicit FiltroSelezione(QLineEdit* campo) : QObject(campo), campo_(campo) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        const bool entrata = e->type() == QEvent::FocusIn;
        const Gesto* g = GestoInCorso();
        const bool clicDiEntrata = e->type() == QEvent::MouseButtonPress &&
                                   static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton && g &&
                                   g->tipo == TipoGesto::Clic && g->entrato == campo_;
        if (!entrata && !clicDiEntrata) return false;
        QPointer<QLineEdit> campo = campo_;
        UscitaPrimaAlCampo(campo_, e, this);
        if (campo) campo->selectAll();
        return true;
    }

private:
    QLineEdit* campo_;
};

class Virgola : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease) return false;
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() != Qt::Key_Period || !(k->modifiers() & Qt::KeypadModifier)) return false;
        QKeyEvent virgola(e->type(), Qt::Key_Comma, k->modifiers() & ~Qt::KeypadModifier, QStringLiteral(","),
                          k->isAutoRepeat(), static_cast<ushort>(k->count()));
        QCoreApplication::sendEvent(o, &virgola);
        return true;
    }
};

}  // namespace

void TastoEsc(QWidget* dove, std::function<void()> azione) {
    dove->installEventFilter(new FiltroEsc(dove, std::move(azione)));
}

void EscChiude(QWidget* finestra, QWidget* dove) {
    TastoEsc(dove ? dove : finestra, [finestra] { ChiudiFinestra(finestra); });
}

void ListaDiScelta(QAbstractItemView* lista) { lista->installEventFilter(new FiltroScelta(lista)); }

void RigaScelta(QListWidget* lista, std::function<void(QListWidgetItem*)> mostra) {
    QObject::connect(lista, &QListWidget::itemClicked, lista, mostra);
    QObject::connect(lista, &QListWidget::itemSelectionChanged, lista, [lista, mostra] {
        if (QListWidgetItem* riga = lista->currentItem(); riga && riga->isSelected()) mostra(riga);
    });
}

bool NonCifraBattuta(const QKeyEvent* e) {
    const QString t = e->text();
    if (t.isEmpty() || e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab)
        return false;
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    if (t.size() == 1 && t[0] >= u'0' && t[0] <= u'9') return false;
    servizi().beep();
    return true;
}

void SelezionaEntrando(QLineEdit* campo) { campo->installEventFilter(new FiltroSelezione(campo)); }

void VirgolaDalTastierino(QWidget* campo) { campo->installEventFilter(new Virgola(campo)); }

}  // namespace plimo::kit
