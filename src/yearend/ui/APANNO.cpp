/*
 * Shows the dialog that names the year to be opened, the one after the session's accounting year,
 * and on OK makes a single attempt to open it.
 */
#include "yearend/ui/APANNO.h"

#include "base/dati_sessione.h"
#include "common/riportato.h"
#include "common/ui/kit/modulo.h"
#include "yearend/anni_contabili.h"
#include "yearend/anno_nuovo.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace plimo {

APANNO::APANNO(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Apertura archivi nuovo anno"));
    Label1 = kit::Etichetta(this, QStringLiteral("Nuovo anno contabile ") + AnnoSuccessivo(datiSessione().annoContabile),
                            QStringLiteral("Label1"));
    const kit::Pulsanti pulsanti = kit::OkAnnulla(this);
    command1 = pulsanti.ok;
    Command2 = pulsanti.annulla;
    auto* l = new QVBoxLayout(this);
    l->addWidget(Label1);
    l->addLayout(pulsanti.riga);
    connect(command1, &QPushButton::clicked, this, [this] { esegui(); });
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
}

// There is no retry here: an error is reported and the window then closes as accepted, so the
// dialog's result does not tell success from failure.
void APANNO::esegui() {
    (void)Riportato(ApriAnnoNuovo().errore);
    accept();
}

}  // namespace plimo
