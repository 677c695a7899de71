/*
 * Runs the modal pick lists that search the chart and hands the chosen line back through the
 * shared risultatoRicerca(). Each opening function builds a dialog whose constructor empties that
 * result and fills the list; Enter or a double click writes the choice, and the function returns
 * it once exec() ends. Since text and result are shared state, testoRicerca() must be set before a
 * DialogoRicerca is built, and a later search overwrites an earlier result.
 */
#include "common/ui/campi/ricerca_dialogo.h"

#include "common/conti/piano_conti.h"
#include "common/conti/sottoconti_usati.h"
#include "common/riportato.h"
#include "common/ui/kit/tasti.h"

#include <QFontDatabase>
#include <QKeyEvent>
#include <QListWidget>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace plimo {

namespace {

// The pick list of a search dialog; Esc leaves the dialog without a choice.
QListWidget* nuovaLista(QDialog* d) {
    kit::TastoEsc(d, [d] {
        // The opening functions return the shared result without looking at what exec() gives, so
        // an empty result is how the caller learns that nothing was chosen.
        risultatoRicerca().clear();
        d->reject();
    });
    auto* lista = new QListWidget(d);
    kit::ListaDiScelta(lista);
    lista->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    lista->setMinimumWidth(420);
    auto* l = new QVBoxLayout(d);
    l->addWidget(lista);
    return lista;
}

// The list as wide as its widest row (a town after a long description included), within the screen.
void AllargaAlleRighe(QListWidget* lista) {
    // The column hint covers the row's content only: without the frame and scroll bar added, the
    // widest row would be cut. A hint of 700 with a frame of 1 and a bar of 16 gives 722.
    int larghezza = lista->sizeHintForColumn(0) + 2 * lista->frameWidth() +
                    lista->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, lista) + 4;
    if (const QScreen* schermo = lista->screen())
        larghezza = std::min(larghezza, schermo->availableGeometry().width() - 40);
    // The floor comes after the screen cap, so 420 wins even where the screen leaves less.
    lista->setMinimumWidth(std::max(420, larghezza));
}

// Strips nothing: it gives back the full line stored by AggiungiRigaConto, from which the result
// is taken.
QString TogliRaddoppioRiga(QListWidgetItem* item) { return item->data(Qt::UserRole).toString(); }

}  // namespace

void AggiungiRigaConto(QListWidget* lista, const QString& riga) {
    auto* item = new QListWidgetItem(TogliRaddoppio(riga), lista);
    item->setData(Qt::UserRole, riga);
}

DialogoRicerca::DialogoRicerca(TipoRicerca tipo, QWidget* parent) : QDialog(parent), tipo_(tipo) {
    lista_ = nuovaLista(this);
    risultatoRicerca().clear();
    QStringList righe;
    (void)Riportato(RigheRicerca(tipo, testoRicerca(), LunghezzaElencoRicerca(), righe));
    for (const QString& r : righe) AggiungiRigaConto(lista_, r);
    AllargaAlleRighe(lista_);
    if (lista_->count() > 0) lista_->setCurrentRow(0);
    connect(lista_, &QListWidget::itemDoubleClicked, this, [this] { scegli(); });
}

void DialogoRicerca::scegli() {
    // An empty list has no current item: the dialog is still accepted, with the result left empty
    // by the constructor.
    if (auto* item = lista_->currentItem()) risultatoRicerca() = RisultatoDaRiga(tipo_, TogliRaddoppioRiga(item));
    accept();
}

void DialogoRicerca::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) return scegli();
    QDialog::keyPressEvent(e);
}

RICERCAF::RICERCAF(QWidget* parent) : QDialog(parent) {
    lista_ = nuovaLista(this);
    risultatoRicerca().clear();
    ElencoSottocontiUsati e;
    (void)Riportato(RigheRicercaF(e));
    for (const QString& r : e.righe) AggiungiRigaConto(lista_, r);
    AllargaAlleRighe(lista_);
    if (e.preselezionata >= 0) lista_->setCurrentRow(e.preselezionata);
    else lista_->setCurrentRow(-1);
    connect(lista_, &QListWidget::itemDoubleClicked, this, [this] { scegli(); });
}

void RICERCAF::scegli() {
    auto* item = lista_->currentItem();
    // A row can be current without being selected, so both are checked; with no selected row the
    // result stays empty.
    if (item && item->isSelected()) (void)Riportato(ScegliSottocontoUsato(TogliRaddoppioRiga(item), risultatoRicerca()));
    accept();
}

void RICERCAF::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) return scegli();
    QDialog::keyPressEvent(e);
}

QString ApriRicerca(QWidget* parent, TipoRicerca tipo, const QString& testo) {
    testoRicerca() = testo;
    DialogoRicerca d(tipo, parent);
    d.exec();
    return risultatoRicerca();
}

QString ApriRicercaF(QWidget* parent) {
    RICERCAF d(parent);
    d.exec();
    return risultatoRicerca();
}

}  // namespace plimo
