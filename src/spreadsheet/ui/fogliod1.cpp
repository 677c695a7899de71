/*
 * Shows a single size, that of the selection's first row or column, and on confirmation gives the
 * typed value to the whole selected span. Confirming unchanged therefore levels the sizes: rows 3
 * to 5 at 300, 450 and 300 all get 300. The selection is read again in `conferma`, so the span is
 * the one selected at that moment.
 */
#include "spreadsheet/ui/fogliod1.h"

#include "common/foglio/foglio_dati.h"
#include "common/ui/kit/tasti.h"

#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace plimo {

fogliod1::fogliod1(int tipoDimensione, FoglioDati& foglio, QWidget* parent)
    : DialogoFoglio(parent), tipo_(tipoDimensione), foglio_(foglio) {
    auto* l = new QVBoxLayout(this);
    auto* riga = new QHBoxLayout;
    label1_ = new QLabel(this);
    label1_->setObjectName(QStringLiteral("Label1"));
    text1_ = new QLineEdit(this);
    text1_->setObjectName(QStringLiteral("text1"));
    kit::SelezionaEntrando(text1_);  // the present size is a proposal: typing replaces it
    text1_->setValidator(new QIntValidator(0, 99999, text1_));
    riga->addWidget(label1_);
    riga->addWidget(text1_);
    l->addLayout(riga);
    aggiungiPulsanti(l);

    const Intervallo s = foglio_.selezione();
    // Any type other than 1 counts as a column, here and in `conferma`; the two tests must agree.
    if (tipo_ == 1) {
        setWindowTitle(QStringLiteral("Altezza riga"));
        label1_->setText(QStringLiteral(" Altezza"));
        text1_->setText(QString::number(qint16(foglio_.altezzaRiga(s.riga1))));
    } else {
        setWindowTitle(QStringLiteral("Larghezza colonna"));
        label1_->setText(QStringLiteral("Larghezza"));
        text1_->setText(QString::number(qint16(foglio_.larghezzaColonna(s.colonna1))));
    }
}

void fogliod1::conferma() {
    // An empty field converts to 0 and is applied like a typed 0.
    int valore = text1_->text().toInt();
    if (valore > MaxDimensione) {
        valore = MaxDimensione;
        text1_->setText(QString::number(valore));
    }
    const Intervallo s = foglio_.selezione();
    if (tipo_ == 1) foglio_.impostaAltezzaRighe(s.riga1, s.riga2, valore, false);
    else foglio_.impostaLarghezzaColonne(s.colonna1, s.colonna2, valore, false);
    accept();
}

}  // namespace plimo
