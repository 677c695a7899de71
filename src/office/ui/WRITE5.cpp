/*
 * Lets the user pick accounts from a list and has the open ZQWRITE window print its document for
 * each. Both option buttons end in elenca, which rebuilds the rows with all of them selected.
 * conferma turns the selected rows back into account numbers, opens a series on the shared printer
 * object, calls letteraPer number by number and closes the series. The row text is the only link
 * between a row and its account.
 */
#include "office/ui/WRITE5.h"

#include "base/servizi.h"
#include "common/riportato.h"
#include "common/ui/kit/modulo.h"
#include "common/ui/kit/scelte.h"
#include "common/ui/registro_finestre.h"
#include "office/indirizzi.h"
#include "office/ui/elenco_nominativi.h"
#include "office/ui/ZQWRITE.h"
#include "office/ui/stampa_testo.h"

#include <QApplication>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace plimo {

namespace {

// The caption of Command6 is also its state: selezionaTutto compares it with kDeseleziona to
// choose what to do, so the two texts must differ.
const QString kDeseleziona = QStringLiteral("Deseleziona tutto");
const QString kSeleziona = QStringLiteral("Seleziona tutto");

}  // namespace

WRITE5::WRITE5(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("WRITE5"));
    setWindowTitle(QStringLiteral("Selezione"));
    auto* layout = new QVBoxLayout(this);
    option2_ = kit::Opzione(this, QStringLiteral("Clienti"), QStringLiteral("Option2"));
    option12_ = kit::Opzione(this, QStringLiteral("Fornitori"), QStringLiteral("Option12"));
    kit::Esclusive(this, QList<QRadioButton*>{option2_, option12_});
    auto* scelte = new QHBoxLayout;
    scelte->addWidget(option2_);
    scelte->addWidget(option12_);
    scelte->addStretch();
    layout->addLayout(scelte);
    QFont fisso = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fisso.setFamilies({QStringLiteral("Courier New"), QStringLiteral("Liberation Mono")});
    QLabel* label1 = kit::Etichetta(
        this, QStringLiteral("  Nominativo                     Indirizzo                      Città"), QStringLiteral("Label1"));
    label1->setFont(fisso);
    layout->addWidget(label1);
    list1_ = kit::Nominato(new QListWidget(this), QStringLiteral("List1"));
    list1_->setFont(fisso);
    // A click switches one row on or off and leaves the others as they are.
    list1_->setSelectionMode(QAbstractItemView::MultiSelection);
    NascondiNumeriDiConto(list1_);
    list1_->setMinimumSize(700, 300);
    layout->addWidget(list1_);
    auto* pulsanti = new QHBoxLayout;
    command6_ = kit::Pulsante(this, kDeseleziona, QStringLiteral("Command6"));
    pulsanti->addWidget(command6_);
    pulsanti->addStretch();
    const kit::Pulsanti p = kit::OkAnnulla(this);
    pulsanti->addLayout(p.riga);
    layout->addLayout(pulsanti);
    connect(option2_, &QRadioButton::clicked, this, &WRITE5::ElencaClienti);
    connect(option12_, &QRadioButton::clicked, this, &WRITE5::ElencaFornitori);
    connect(command6_, &QPushButton::clicked, this, &WRITE5::selezionaTutto);
    connect(p.ok, &QPushButton::clicked, this, &WRITE5::conferma);
    connect(p.annulla, &QPushButton::clicked, this, &QDialog::reject);
    option2_->setChecked(true);
    ElencaClienti();
}

void WRITE5::ElencaClienti() { elenca(QLatin1Char('c')); }
void WRITE5::ElencaFornitori() { elenca(QLatin1Char('f')); }

void WRITE5::elenca(QChar tipo) {
    list1_->clear();
    QList<VoceLettera> voci;
    const ErroreArchivio errore = ElencaParti(tipo, voci);
    // conferma gets the account number back from this text through NumeroDellaRiga, so the two
    // formats must change together.
    for (const VoceLettera& v : voci) list1_->addItem(RigaElenco(v));
    (void)Riportato(errore);  // the list shows what was read before the failure
    list1_->selectAll();
    // NoUpdate moves only the current row; a plain setCurrentRow could change the selection just
    // made.
    if (list1_->count() > 0) list1_->setCurrentRow(0, QItemSelectionModel::NoUpdate);
}

void WRITE5::selezionaTutto() {
    if (list1_->count() == 0) return;
    if (command6_->text() == kDeseleziona) {
        list1_->clearSelection();
        command6_->setText(kSeleziona);
    } else {
        list1_->selectAll();
        command6_->setText(kDeseleziona);
    }
    list1_->setCurrentRow(0, QItemSelectionModel::NoUpdate);
}

void WRITE5::conferma() {
    if (list1_->count() == 0) return;
    // The letters are printed by the window registered under this name; without it the dialog
    // closes and prints nothing.
    auto* scrittura = dynamic_cast<ZQWRITE*>(RegistroFinestre::istanza().finestra(QStringLiteral("ZQWRITE")));
    if (!scrittura) {
        accept();
        return;
    }
    QStringList numeri;
    for (int i = 0; i < list1_->count(); ++i)
        if (list1_->item(i)->isSelected()) numeri << NumeroDellaRiga(list1_->item(i)->text());
    // With no printer each letter goes into a PDF file of its own, their name asked here: never under the
    // progress box, which would take the input of the file dialog.
    StampanteScrittura& uscita = stampanteScrittura();
    // A refusal here leaves the dialog open with its selection, and comes before the wait pointer
    // is set, so there is nothing to undo. With no row selected no series is asked for and the
    // loop below does not run.
    if (!numeri.isEmpty() && !uscita.apriSerie(int(numeri.size()))) return;
    servizi().puntatoreAttesa(true);
    QProgressDialog avanzamento(QStringLiteral("Stampa delle lettere..."), QStringLiteral("Annulla"), 0, int(numeri.size()), this);
    avanzamento.setWindowModality(Qt::WindowModal);
    avanzamento.setMinimumDuration(500);
    for (int i = 0; i < numeri.size() && !avanzamento.wasCanceled(); ++i) {
        // While the box is shown, setValue also handles pending events, which is how a click on
        // "Annulla" gets in. A click taken at i = 2 still prints the third letter; the loop stops
        // before the fourth.
        avanzamento.setValue(i);
        // Each letter reads its account by number: two accounts of one name get their own data.
        if (!numeri[i].isEmpty() && !scrittura->letteraPer(numeri[i])) break;
    }
    // Reached after the last letter, a cancel or a failed read alike: the full value resets and
    // hides the box, then the series is closed and the pointer restored.
    avanzamento.setValue(int(numeri.size()));
    uscita.chiudiSerie();
    servizi().puntatoreAttesa(false);
    accept();
}

}  // namespace plimo
