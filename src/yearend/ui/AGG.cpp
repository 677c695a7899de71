/*
 * Shows the dialog that names the previous and the working year and, on OK, runs the opening
 * balance update. The constructor only builds labels and buttons; the work happens in `esegui`,
 * which reports the result and repeats the update while a record is in use and the user agrees to
 * retry.
 */
#include "yearend/ui/AGG.h"

#include "base/dati_sessione.h"
#include "common/posting/registrazione.h"
#include "common/riportato.h"
#include "common/ui/domande_finestra.h"
#include "common/ui/kit/modulo.h"
#include "yearend/anni_contabili.h"
#include "yearend/saldi_iniziali.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace plimo {

AGG::AGG(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Aggiornamento saldi iniziali"));
    const QString anno = datiSessione().annoContabile;
    Label1 = kit::Etichetta(this, QStringLiteral("Aggiornamento saldi dall'anno "), QStringLiteral("Label1"));
    Label2 = kit::Etichetta(this, AnnoPrecedente(anno), QStringLiteral("Label2"));
    Label3 = kit::Etichetta(this, QStringLiteral("all'anno "), QStringLiteral("Label3"));
    Label4 = kit::Etichetta(this, anno, QStringLiteral("Label4"));
    const kit::Pulsanti pulsanti = kit::OkAnnulla(this);
    command1 = pulsanti.ok;
    Command2 = pulsanti.annulla;
    auto* frase = new QHBoxLayout;
    for (QLabel* e : {Label1, Label2, Label3, Label4}) frase->addWidget(e);
    frase->addStretch();
    auto* l = new QVBoxLayout(this);
    l->addLayout(frase);
    l->addLayout(pulsanti.riga);
    connect(command1, &QPushButton::clicked, this, [this] { esegui(); });
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
}

void AGG::esegui() {
    for (;;) {
        const RisultatoSaldiIniziali r = AggiornaSaldiIniziali();
        (void)Riportato(r.errore);
        // Only a record in use can lead to another pass; a failure, once reported, leaves the loop
        // like a success.
        if (r.esito != EsitoSaldiIniziali::RecordInUso) break;
        EsitoRegistrazione inUso;
        inUso.datoInUso = r.datoInUso;
        // Agreeing calls the whole update again from the top.
        if (!ChiediRiprova(inUso)) break;
    }
    // Also reached after a failure or a declined retry, so an accepted dialog does not prove the
    // balances were updated.
    accept();
}

}  // namespace plimo
