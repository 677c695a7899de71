/*
 * Lets the user duplicate the current company under a new description. The constructor lays out
 * the widgets and connects OK to `esegui`, which runs `DuplicaAzienda` with a `Domande` through
 * which it can put questions while it works. The error goes to `Riportato` first, and the outcome
 * then decides whether the dialog closes.
 */
#include "maintenance/ui/DUPLICA.h"

#include "common/riportato.h"
#include "common/ui/domande_finestra.h"
#include "common/ui/kit/modulo.h"
#include "maintenance/duplicazione_azienda.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace plimo {

DUPLICA::DUPLICA(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Duplicazione azienda"));
    auto* l = new QVBoxLayout(this);
    Label1 = kit::Etichetta(this,
                            QStringLiteral("Viene creata una nuova azienda con gli stessi archivi, sia dati che valori, "
                                           "dell'azienda e dell'anno contabile corrente."),
                            QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    l->addWidget(Label1);
    kit::Modulo m(this, new QGridLayout);
    l->addLayout(m.griglia());
    text1 = m.riga(QStringLiteral("Descrizione nuova azienda"), QStringLiteral("Label2"), QStringLiteral("text1"),
                   LunghezzaRagioneSociale);
    // Filled in beforehand, so OK can be pressed without typing; `esegui` reads whatever the field
    // holds at that moment.
    text1->setText(DescrizioneDuplicato());
    const kit::Pulsanti pulsanti = kit::OkAnnulla(this);
    command1 = pulsanti.ok;
    Command2 = pulsanti.annulla;
    l->addLayout(pulsanti.riga);
    connect(command1, &QPushButton::clicked, this, &DUPLICA::esegui);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
}

void DUPLICA::esegui() {
    const RisultatoDuplicazione duplicazione =
        EseguiChiedendo([this](Domande& domande) { return DuplicaAzienda(text1->text(), domande); });
    (void)Riportato(duplicazione.errore);
    // A missing description puts the cursor back in its field. Outcomes not named here leave the
    // dialog open with the text kept, ready for another try.
    switch (duplicazione.esito) {
    case EsitoDuplicazione::Fatta: accept(); break;
    case EsitoDuplicazione::DescrizioneMancante: text1->setFocus(); break;
    default: break;
    }
}

}  // namespace plimo
