/*
 * Runs the index rebuild from a dialog that shows its progress. OK starts `esegui`, which calls
 * `RicostruisciIndici` and hands it two callbacks, one moving the bar and one adding a result line
 * to the list. The event loop is held up until that call returns, so the progress callback has to
 * let the window repaint.
 */
#include "maintenance/ui/VALL2.h"

#include "common/riportato.h"
#include "common/ui/kit/modulo.h"
#include "maintenance/ricostruzione_indici.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace plimo {

VALL2::VALL2(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Ricostruzione indici archivi"));
    auto* l = new QVBoxLayout(this);
    Label2 = kit::Etichetta(this,
                            QStringLiteral("Questa operazione deve essere effettuata solo se si sono riscontrati "
                                           "problemi negli archivi"),
                            QStringLiteral("Label2"));
    Label2->setWordWrap(true);
    l->addWidget(Label2);
    List1 = kit::Campo<QListWidget>(this, QStringLiteral("List1"));
    List1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    List1->setMinimumWidth(520);
    l->addWidget(List1);
    ProgressBar1 = kit::Campo<QProgressBar>(this, QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    l->addWidget(ProgressBar1);
    const kit::Pulsanti pulsanti = kit::OkAnnulla(this);
    command1 = pulsanti.ok;
    Command2 = pulsanti.annulla;
    l->addLayout(pulsanti.riga);
    connect(command1, &QPushButton::clicked, this, &VALL2::esegui);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
}

void VALL2::esegui() {
    // A run that met errors leaves its lines and the dialog in place, so the next OK starts from
    // an empty list.
    List1->clear();
    ProgressBar1->setValue(0);
    // Each archive's line shows as soon as it is done, so the final message stands over the whole list.
    const EsitoRicostruzioneIndici esito = RicostruisciIndici(
        [this](int percento) {
            ProgressBar1->setValue(percento);
            // User input is held back here: otherwise a second click on OK could enter `esegui`
            // again, or Cancel could close the dialog, in the middle of a rebuild.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        },
        [this](const QString& riga) {
            List1->addItem(riga);
            List1->scrollToBottom();
        });
    ProgressBar1->setValue(0);
    (void)Riportato(esito.errore);
    // One failed archive is enough to keep the dialog open, so that its line in the list can still
    // be read.
    if (esito.eseguita && esito.errori == 0) accept();
}

}  // namespace plimo
