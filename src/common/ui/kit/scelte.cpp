#include "common/ui/kit/scelte.h"

#include "common/ui/kit/modulo.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

namespace plimo::kit {

// A check box or an option button clicked with the mouse (on the box or on its text) or chosen by its letter
// moves the focus to it, and so leaves the field that held it: when that field refuses what it holds, the choice
// does not change (the kit drops the press, gesti.h, and the letter clicks only once the field was left). Space
// on the choice that holds the focus, or a program, changes it at once: no field is left then.
QCheckBox* Casella(QWidget* finestra, const QString& testo, const QString& nome) {
    SeguiIlFuoco();
    auto* c = new QCheckBox(testo, finestra);
    c->setObjectName(nome);
    return c;
}

QRadioButton* Opzione(QWidget* finestra, const QString& testo, const QString& nome) {
    SeguiIlFuoco();
    auto* o = new QRadioButton(testo, finestra);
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
