/*
 * Shows the dialog for the open item transfer, with its once-only warning and a progress bar, and
 * runs the transfer on OK. `esegui` passes the transfer a source of questions and a progress
 * callback, then reports the warnings and the error, and decides from the outcome whether to stay
 * open, retry or close.
 */
#include "yearend/ui/TRAPA.h"

#include "archive/sessione.h"
#include "common/posting/registrazione.h"
#include "common/riportato.h"
#include "common/ui/domande_finestra.h"
#include "common/ui/kit/modulo.h"
#include "yearend/anni_contabili.h"
#include "yearend/trasferimento_partite.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace plimo {

TRAPA::TRAPA(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Trasferimento partite aperte"));
    const QString anno = sessione().annoContabile;
    Label1 = kit::Etichetta(this, QStringLiteral("ATTENZIONE"), QStringLiteral("Label1"));
    Label2 = kit::Etichetta(this, QStringLiteral("L'operazione può essere effettuata una sola volta"),
                            QStringLiteral("Label2"));
    Label3 = kit::Etichetta(this, QStringLiteral("Trasferimento partite aperte dall'anno ") + AnnoPrecedente(anno),
                            QStringLiteral("Label3"));
    Label4 = kit::Etichetta(this, QStringLiteral("all'anno ") + anno, QStringLiteral("Label4"));
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    // A range of 0 to 1 keeps the bar empty and still until the transfer starts; 0 to 0 would
    // already show it as busy.
    ProgressBar1->setRange(0, 1);
    ProgressBar1->setValue(0);
    const kit::Pulsanti pulsanti = kit::OkAnnulla(this);
    command1 = pulsanti.ok;
    Command2 = pulsanti.annulla;
    auto* l = new QVBoxLayout(this);
    // The list type is spelled out because labels and bar are different pointer types, from which
    // no common type would be deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{Label1, Label2, Label3, Label4, ProgressBar1}) l->addWidget(w);
    l->addLayout(pulsanti.riga);
    connect(command1, &QPushButton::clicked, this, [this] { esegui(); });
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
}

void TRAPA::esegui() {
    for (;;) {
        const RisultatoTrasferimento r = EseguiChiedendo([this](Domande& domande) {
            return TrasferisciPartiteAperte(domande, [this](int fase, int fatti, int) {
                // How much there is to read is not known beforehand: a busy bar with the phase and the count.
                ProgressBar1->setRange(0, 0);
                // Phases count from zero, so phase 1 with 250 records read gives "2: 250".
                ProgressBar1->setFormat(QStringLiteral("%1: %2").arg(fase + 1).arg(fatti));
                // Lets the window repaint during the walk while holding back clicks and keys, so
                // OK cannot start a second transfer inside the first.
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            });
        });
        for (const ErroreArchivio& avviso : r.avvisi) (void)Riportato(avviso);
        (void)Riportato(r.errore);
        if (r.esito == EsitoTrasferimento::NonConfermata) return;  // the window stays open
        // Success, refusals and failures all end here and close the window; only a record in use
        // may go round again.
        if (r.esito != EsitoTrasferimento::RecordInUso) break;
        EsitoRegistrazione inUso;
        inUso.datoInUso = r.datoInUso;
        if (!ChiediRiprova(inUso)) break;
    }
    accept();
}

}  // namespace plimo
