/*
 * Deletes a chosen year of a chosen company. `SceltaAziendaAnno` fills the two combo boxes and
 * supplies the code and the year, which `esegui` passes to `CancellaArchiviAnno` together with the
 * means to ask questions. The dialog closes only on a completed deletion.
 */
#include "maintenance/ui/cancella.h"

#include "common/riportato.h"
#include "common/ui/domande_finestra.h"
#include "common/ui/kit/modulo.h"
#include "maintenance/cancellazione_archivi.h"
#include "maintenance/ui/scelta_azienda_anno.h"

#include <QComboBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace plimo {

cancella::cancella(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Cancellazione archivi"));
    auto* l = new QVBoxLayout(this);
    kit::Modulo m(this, new QGridLayout);
    l->addLayout(m.griglia());
    Combo1 = m.riga<QComboBox>(QStringLiteral("Azienda"), QStringLiteral("Label1"), QStringLiteral("Combo1"));
    Combo2 = m.riga<QComboBox>(QStringLiteral("Anno di lavoro"), QStringLiteral("Label2"), QStringLiteral("Combo2"));
    const kit::Pulsanti pulsanti = kit::OkAnnulla(this);
    command1 = pulsanti.ok;
    Command2 = pulsanti.annulla;
    l->addLayout(pulsanti.riga);
    // Only other companies, and only the years listed: no year is chosen for the user.
    scelta_ = new SceltaAziendaAnno(Combo1, Combo2, this, {.conAziendaCorrente = false, .annoInCorso = false});
    connect(command1, &QPushButton::clicked, this, &cancella::esegui);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
}

void cancella::esegui() {
    // Code and year are read when the operation runs. With nothing selected they are empty strings
    // and are passed on as such, since no check is made here.
    const RisultatoCancellazione cancellazione = EseguiChiedendo(
        [this](Domande& domande) { return CancellaArchiviAnno(scelta_->codice(), scelta_->anno(), domande); });
    (void)Riportato(cancellazione.errore);
    // Any other outcome leaves the dialog open with the same choice.
    if (cancellazione.esito == EsitoCancellazione::Cancellata) accept();
}

}  // namespace plimo
