/*
 * Edits the sheet's print settings on a copy: the constructor fills the widgets from the sheet,
 * and conferma() writes them back when OK is pressed. Until then the sheet is untouched, so
 * Annulla needs no undo. The dialog keeps a reference to the sheet, which must outlive it.
 */
#include "spreadsheet/ui/foglio2.h"

#include "common/foglio/foglio_dati.h"
#include "common/ui/kit/scelte.h"
#include "spreadsheet/ui/foglio_vista.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

namespace plimo {

FOGLIO2::FOGLIO2(FoglioDati& foglio, QWidget* parent) : DialogoFoglio(parent), foglio_(foglio) {
    setWindowTitle(QStringLiteral("Impostazioni stampa"));
    auto* l = new QVBoxLayout(this);
    auto* campi = new QFormLayout;
    text1_ = new QLineEdit(this);
    text1_->setObjectName(QStringLiteral("text1"));
    text2_ = new QLineEdit(this);
    text2_->setObjectName(QStringLiteral("text2"));
    campi->addRow(QStringLiteral("Intestazione"), text1_);
    campi->addRow(QStringLiteral("Piè di pagina"), text2_);
    l->addLayout(campi);
    option8_ = kit::Opzione(this, QStringLiteral("Orientamento verticale"), QStringLiteral("Option8"));
    option7_ = kit::Opzione(this, QStringLiteral("Orientamento orizzontale"), QStringLiteral("Option7"));
    check1_ = kit::Casella(this, QStringLiteral("Stampa griglia"), QStringLiteral("Check1"));
    l->addWidget(option8_);
    l->addWidget(option7_);
    l->addWidget(check1_);
    aggiungiPulsanti(l);
    setMinimumWidth(420);

    text1_->setText(foglio_.intestazione());
    text2_->setText(foglio_.piePagina());
    (foglio_.orizzontale() ? option7_ : option8_)->setChecked(true);
    check1_->setChecked(foglio_.grigliaStampata());

    (new FiltroVirgolaTastierino(this))->osserva(this);
}

void FOGLIO2::showEvent(QShowEvent* e) {
    DialogoFoglio::showEvent(e);
    // Centres the dialog on the available screen area after the base class has handled the show.
    // On an area of 1920 x 1040 a dialog of 420 x 200 goes to x 959 - 209 = 750, y 519 - 99 = 420.
    if (const QScreen* schermo = screen()) move(schermo->availableGeometry().center() - rect().center());
}

void FOGLIO2::conferma() {
    foglio_.impostaIntestazione(text1_->text());
    foglio_.impostaPiePagina(text2_->text());
    // Each option writes its own value, so with neither checked the sheet would keep its
    // orientation.
    if (option7_->isChecked()) foglio_.impostaOrizzontale(true);
    if (option8_->isChecked()) foglio_.impostaOrizzontale(false);
    foglio_.impostaGrigliaStampata(check1_->isChecked());
    accept();
}

}  // namespace plimo
