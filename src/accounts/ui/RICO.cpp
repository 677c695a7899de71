/*
 * Lets the user start or cancel a rebuild of the chart's progressive totals and shows how far it
 * has got. OK runs esegui, which stays inside the rebuild until it ends, while a callback with the
 * step number moves the bar. Annulla can only be used before the start, and the dialog closes by
 * itself at the end.
 */
#include "accounts/ui/RICO.h"

#include "accounts/ricostruzione_progressivi.h"
#include "base/servizi.h"
#include "common/riportato.h"
#include "common/ui/campi/campo_data.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace plimo {

RICO::RICO(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Ricostruzione progressivi"));
    ProgressBar1 = new QProgressBar;
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    command1 = new QPushButton(QStringLiteral("OK"));
    Command2 = new QPushButton(QStringLiteral("&Annulla"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(new QLabel(QStringLiteral("Ricostruzione dei progressivi del piano dei conti")));
    l->addWidget(ProgressBar1);
    auto* b = new QHBoxLayout;
    b->addWidget(command1);
    b->addWidget(Command2);
    l->addLayout(b);
    connect(command1, &QPushButton::clicked, this, [this] { esegui(); });
    Command2->setProperty(ProprietaSenzaControlli, true);  // leaves without a rebuild
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
}

void RICO::esegui() {
    command1->setEnabled(false);
    Command2->setEnabled(false);
    servizi().puntatoreAttesa(true);
    ProgressBar1->setRange(0, MassimoAvanzamentoRicostruzione());
    std::vector<ErroreArchivio> vociMancanti;
    const ErroreArchivio errore = RicostruisciProgressivi(vociMancanti, [this](int n) {
        if (n <= ProgressBar1->maximum()) ProgressBar1->setValue(n);
        // Painting needs the event loop, which is blocked here, so it is served at steps 50, 100,
        // 150 and so on. Input events are held back meanwhile.
        if (n % 50 == 0) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    // The wait pointer goes first, so that the messages below appear under the normal one.
    servizi().puntatoreAttesa(false);
    for (const ErroreArchivio& mancante : vociMancanti) (void)Riportato(mancante);
    (void)Riportato(errore);
    accept();
}

}  // namespace plimo
