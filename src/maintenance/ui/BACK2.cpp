/*
 * Asks for a backup zip, has the user confirm, and restores it through RipristinaBackup. The
 * constructor builds the fields and connects the buttons; esegui does the rest in one pass, from
 * the checks to the final message. An empty name or a refused confirmation leaves the dialog open
 * with nothing touched, while a restore that was attempted closes it, accepted when done and
 * rejected when not.
 */
#include "maintenance/ui/BACK2.h"

#include "base/messaggio.h"
#include "base/servizi.h"
#include "common/riportato.h"
#include "common/ui/kit/modulo.h"
#include "common/ui/kit/scelte.h"
#include "maintenance/ripristino_archivi.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace plimo {

BACK2::BACK2(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Ripristino archivi (effettuare l'operazione dal server)"));
    auto* l = new QVBoxLayout(this);
    kit::Modulo m(this, new QGridLayout);
    l->addLayout(m.griglia());
    text1 = m.riga(QStringLiteral("Unità e nome file di backup"), QStringLiteral("Label1"), QStringLiteral("text1"));
    command1 = kit::Campo<QPushButton>(this, QStringLiteral("command1"));
    command1->setText(QStringLiteral("&Sfoglia"));
    m.rigaIntera(command1);
    // Ticked at first: a backup of every archive comes back whole, the registry with it; its caption tells the
    // user to untick it when companies were made or deleted since the backup.
    Check1 = kit::Casella(this, QString(), QStringLiteral("Check1"));
    Check1->setChecked(true);
    // QCheckBox does not wrap its own text, so this long caption goes through ACapo before it is
    // set.
    Check1->setText(kit::ACapo(
        QStringLiteral(
            "Ripristina dati elenco aziende: questa funzione effettua il ripristino anche dei file delle scelte iniziali "
            "relativi a tutte le aziende aperte nel programma. Tale funzione non deve essere selezionata se sono state "
            "create o cancellate altre aziende dopo aver eseguito la copia di backup. Per ulteriori informazioni "
            "consultare il manuale d'uso."),
        80));
    l->addWidget(Check1);
    auto* avviso = kit::Etichetta(this, QStringLiteral("Attenzione: gli archivi saranno sostituiti con quelli di backup"),
                                  QStringLiteral("Label2"));
    l->addWidget(avviso);
    ProgressBar1 = kit::Campo<QProgressBar>(this, QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    l->addWidget(ProgressBar1);
    // The names are given explicitly because command1 is already the browse button in this dialog.
    const kit::Pulsanti pulsanti =
        kit::OkAnnulla(this, {QStringLiteral("OK"), QStringLiteral("command2"), QStringLiteral("&Annulla"),
                              QStringLiteral("Command3")});
    command2 = pulsanti.ok;
    Command3 = pulsanti.annulla;
    l->addLayout(pulsanti.riga);

    connect(command1, &QPushButton::clicked, this, [this] {
        text1->setText(servizi().scegliFileDaAprire(windowTitle(), QString(), QStringLiteral("Backup(*.zip)")));
    });
    connect(command2, &QPushButton::clicked, this, &BACK2::esegui);
    connect(Command3, &QPushButton::clicked, this, &QDialog::reject);
}

void BACK2::esegui() {
    if (text1->text().isEmpty()) {
        servizi().beep();
        text1->setFocus();
        return;
    }
    // Anything but an explicit yes stops here, before the zip is even opened.
    if (Messaggio(QStringLiteral("Gli archivi saranno sostituiti con quelli di backup. Confermare l'operazione?"),
                  tipo_messaggio::DomandaSiNoPredefinitoNo, QStringLiteral("Attenzione")) != risposta::Si)
        return;
    servizi().puntatoreAttesa(true);
    // Check1 decides which company registry is in force afterwards: ticked, the one in the zip if
    // it holds plimo.db; unticked, the present one, copied into the incoming plimo.db.
    const EsitoRipristino esito = RipristinaBackup(text1->text(), Check1->isChecked(), [this](int percento) {
        // The percentage covers the extraction alone: with entries of 30 and 70 bytes the bar
        // shows 30, then 100, and the checks and the replacing of the files still follow. User
        // input is held back so that no click re-enters the dialog while the restore is under way.
        ProgressBar1->setValue(percento);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    servizi().puntatoreAttesa(false);
    (void)Riportato(esito.errore);  // the archives opened again after the restore
    servizi().beep();
    // A restore that succeeded can still carry a message, naming the files left out because their
    // code now belongs to another company.
    if (esito.fatto) {
        Messaggio(QStringLiteral("Ripristino effettuato") +
                      (esito.messaggio.isEmpty() ? QString() : QStringLiteral("\r") + esito.messaggio),
                  tipo_messaggio::Informazione, QString());
        accept();
    } else {
        // The message gives the reason, and says whether no archive was replaced or the restore
        // will be concluded at the next start.
        Messaggio(QStringLiteral("Il ripristino non è stato effettuato.\r") + esito.messaggio, tipo_messaggio::Avviso,
                  QString());
        reject();
    }
}

}  // namespace plimo
