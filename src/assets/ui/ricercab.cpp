#include "assets/ui/ricercab.h"

#include "assets/beni.h"
#include "common/riportato.h"
#include "common/ui/campi/suggerimento.h"
#include "common/ui/kit/modulo.h"
#include "common/ui/kit/tasti.h"
#include "common/ui/registro_finestre.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QVBoxLayout>

namespace plimo {

ricercab::ricercab(const QString& testo, QWidget* parent)
    : QDialog(parent), lista_(kit::ListaRighe(this, QStringLiteral("List1"))) {
    setObjectName(QStringLiteral("ricercab"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(lista_);
    const int n = DescrizioniDaMostrare();
    // The list shows every "&" as typed (no mnemonics here), so the descriptions go in unchanged.
    QStringList voci;
    (void)Riportato(DescrizioniRicerca(testo, n, voci));
    lista_->addItems(voci);
    if (lista_->count() > 0) lista_->setCurrentRow(0);
    connect(lista_, &QListWidget::itemDoubleClicked, this, &ricercab::scegli);
    kit::ListaDiScelta(lista_);
    kit::TastoEsc(this, [this] {
        risultato_.clear();
        reject();
    });
}

void ricercab::scegli() {
    if (auto* voce = lista_->currentItem(); voce && voce->isSelected()) risultato_ = voce->text();
    accept();
}

void ricercab::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        scegli();
        return;
    }
    QDialog::keyPressEvent(e);
}

CampoBene::CampoBene(QWidget* parent) : QLineEdit(parent) {
    setObjectName(QStringLiteral("text17"));
    setMaxLength(30);
    kit::LarghezzaCaratteri(this, 30);  // a description shows whole
    kit::VirgolaDalTastierino(this);
    // Entered and left by the user, as the kit tells: not a focus that comes back, not towards "Annulla", not
    // while the window closes.
    kit::AllEntrata(this, [this] { emit entrato(); });
    kit::AllUscita(this, [this] { emit lasciato(); });
}

void CampoBene::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F5) {
        const QString testo = text();
        clear();
        ricercab dialogo(testo, window());
        PreparaFinestra(&dialogo, {Posto::Centro});
        dialogo.exec();
        setText(dialogo.risultato());
        emit cercato();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

// The F5 hint while the field holds the focus.
void CampoBene::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    SuggerimentoF5();
}

void CampoBene::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    CancellaSuggerimento();
}

}  // namespace plimo
