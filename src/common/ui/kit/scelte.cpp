#include "common/ui/kit/scelte.h"

#include "common/ui/kit/modulo.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace plimo::kit {

namespace {

// A check box or an option button clicked with the mouse (on the box or on its text) or chosen by its mnemonic
// moves the focus to it, and so leaves the field that held it: when that field refuses what it holds, the click
// does not change the choice. Space on the choice that holds the focus, or a program, changes it at once: no
// field is left then (a window not the active one still has a field that holds its focus, which is not left).
template <class Scelta>
class SceltaKit : public Scelta {
public:
    using Scelta::Scelta;

protected:
    void mousePressEvent(QMouseEvent* e) override {
        if (fermata_) riattiva();
        if (e->button() == Qt::LeftButton && (this->focusPolicy() & Qt::ClickFocus)) clic_.premuto(this, true);
        Scelta::mousePressEvent(e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        Scelta::mouseReleaseEvent(e);
        if (e->button() == Qt::LeftButton) clic_.dimentica();
    }
    void keyPressEvent(QKeyEvent* e) override {
        clic_.dimentica();
        Scelta::keyPressEvent(e);
    }
    bool event(QEvent* e) override {
        if (e->type() == QEvent::Shortcut) {
            if (fermata_) riattiva();
            clic_.premuto(this, false);  // the mnemonic moves the focus here, then clicks
        }
        return Scelta::event(e);
    }
    void nextCheckState() override {
        if (fermata_) riattiva();
        if (!clic_.inCorso()) {
            Scelta::nextCheckState();
            return;
        }
        QPointer<SceltaKit> viva(this);
        const bool agisce = clic_.campoLasciato();
        if (!viva) return;
        if (agisce) {
            Scelta::nextCheckState();
            return;
        }
        // The click under way ends without its signals (its group's included); they come back once it is over.
        fermata_ = true;
        this->blockSignals(true);
        if (QButtonGroup* g = this->group()) g->blockSignals(true);
        QTimer::singleShot(0, this, [this] { riattiva(); });
    }

private:
    void riattiva() {
        fermata_ = false;
        this->blockSignals(false);
        if (QButtonGroup* g = this->group()) g->blockSignals(false);
    }

    ClicCheLascia clic_;
    bool fermata_ = false;
};

}  // namespace

QCheckBox* Casella(QWidget* finestra, const QString& testo, const QString& nome) {
    SeguiIlFuoco();
    auto* c = new SceltaKit<QCheckBox>(testo, finestra);
    c->setObjectName(nome);
    return c;
}

QRadioButton* Opzione(QWidget* finestra, const QString& testo, const QString& nome) {
    SeguiIlFuoco();
    auto* o = new SceltaKit<QRadioButton>(testo, finestra);
    o->setObjectName(nome);
    return o;
}

QList<QRadioButton*> Opzioni(QWidget* finestra, const QList<Voce>& voci) {
    QList<QRadioButton*> opzioni;
    for (const Voce& v : voci) opzioni << Opzione(finestra, v.testo, v.nome);
    Esclusive(finestra, opzioni);
    return opzioni;
}

QButtonGroup* Esclusive(QWidget* finestra, const QList<QRadioButton*>& opzioni) {
    auto* gruppo = new QButtonGroup(finestra);
    for (int i = 0; i < opzioni.size(); ++i) gruppo->addButton(opzioni[i], i);
    return gruppo;
}

int Scelta(const QList<QRadioButton*>& opzioni) {
    for (int i = 0; i < opzioni.size(); ++i)
        if (opzioni[i]->isChecked()) return i;
    return -1;
}

QGroupBox* Cornice(QWidget* finestra, const QString& titolo, const QString& nome) {
    auto* g = new QGroupBox(titolo, finestra);
    if (!nome.isEmpty()) g->setObjectName(nome);
    return g;
}

QGroupBox* Gruppo(QWidget* finestra, const QList<QRadioButton*>& pulsanti, const Disposizione& d) {
    QGroupBox* g = Cornice(finestra, d.titolo, d.nome);
    if (d.righe == 0 || d.righe == 1) {
        QBoxLayout* l = d.righe == 1 ? static_cast<QBoxLayout*>(new QHBoxLayout(g)) : new QVBoxLayout(g);
        for (QRadioButton* p : pulsanti) {
            p->setParent(g);
            l->addWidget(p);
        }
        if (d.spinta) l->addStretch();
        return g;
    }
    auto* l = new QGridLayout(g);
    for (int i = 0; i < pulsanti.size(); ++i) {
        pulsanti[i]->setParent(g);
        l->addWidget(pulsanti[i], i % d.righe, i / d.righe);
    }
    if (d.spinta) l->setRowStretch(d.righe, 1);
    return g;
}

QBoxLayout* Fila(const QList<QWidget*>& controlli, Verso verso) {
    QBoxLayout* l = verso == Verso::Riga ? static_cast<QBoxLayout*>(new QHBoxLayout) : new QVBoxLayout;
    for (QWidget* c : controlli) l->addWidget(c);
    return l;
}

void SiEscludono(QCheckBox* una, QCheckBox* altra) {
    auto regola = [](QCheckBox* spuntata, QCheckBox* esclusa) {
        QObject::connect(spuntata, &QCheckBox::toggled, esclusa, [esclusa](bool si) {
            if (si) esclusa->setChecked(false);
            esclusa->setEnabled(!si);
        });
    };
    regola(una, altra);
    regola(altra, una);
}

}  // namespace plimo::kit
