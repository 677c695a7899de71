/*
 * Edits the data of the company in use. The constructor reads the stored record into the shared
 * company fields, OK hands the four texts to SalvaDatiAziendali, and the window closes only when
 * they were saved. Both buttons close it through chiudi, since it may stand inside a frame of the
 * main window.
 */
#include "companies/ui/regdati.h"

#include "common/riportato.h"
#include "common/ui/kit/modulo.h"
#include "companies/dati_aziendali.h"
#include "companies/ui/campi_azienda.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>

namespace plimo {

REGDATI::REGDATI(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("REGDATI"));
    setWindowTitle(QStringLiteral("Variazione dati aziendali"));
    auto* griglia = new QGridLayout(this);
    const CampiAzienda campi = AggiungiCampiAzienda(this, griglia);
    text1_ = campi.text1;
    text2_ = campi.text2;
    text3_ = campi.text3;
    text4_ = campi.text4;
    const kit::Pulsanti pulsanti = kit::OkAnnulla(this);
    griglia->addLayout(pulsanti.riga, 4, 0, 1, 2);
    connect(pulsanti.ok, &QPushButton::clicked, this, [this] { command1_Click(); });
    connect(pulsanti.annulla, &QPushButton::clicked, this, [this] { Command2_Click(); });

    DatiAziendali dati;
    // Without the stored record there is nothing to change: only Annulla is left.
    if (Riportato(LeggiDatiAziendali(dati))) pulsanti.ok->setEnabled(false);
    text1_->setText(dati.ragioneSociale);
    text2_->setText(dati.indirizzo);
    text3_->setText(dati.citta);
    text4_->setText(dati.partitaIva);
}

void REGDATI::command1_Click() {
    // The texts are passed by position, in the order name, address, town, VAT number; all are
    // strings, so a swap would still compile.
    const RisultatoDatiAziendali salvati = SalvaDatiAziendali({text1_->text(), text2_->text(), text3_->text(), text4_->text()});
    (void)Riportato(salvati.errore);
    switch (salvati.esito) {
    case EsitoDatiAziendali::Salvati: chiudi(); break;
    case EsitoDatiAziendali::NomeMancante: text1_->setFocus(); break;
    default: break;  // the window stays open with what was typed
    }
}

void REGDATI::Command2_Click() { chiudi(); }

void REGDATI::chiudi() {
    // Inside an MDI area the parent is the frame, and closing that takes this widget with it. With
    // another parent or none the cast gives null and the widget closes itself.
    if (auto* cornice = qobject_cast<QMdiSubWindow*>(parentWidget())) cornice->close();
    else close();
}

}  // namespace plimo
