/*
 * Builds the backup dialog and runs the backup when OK is pressed. The constructor lays out the
 * fields, hands the two combos to a SceltaAziendaAnno and wires the signals; from then on a change
 * of company or year, or of Check3, writes a fresh name into text1. esegui reads choice, folder
 * and name back from the widgets, turns away incomplete input and passes the rest to EseguiBackup,
 * whose percentages move the bar. The dialog stays open after a run, whatever the result.
 */
#include "maintenance/ui/BACK1.h"

#include "base/messaggio.h"
#include "base/servizi.h"
#include "common/ui/kit/modulo.h"
#include "common/ui/kit/scelte.h"
#include "maintenance/backup_archivi.h"
#include "maintenance/ui/scelta_azienda_anno.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace plimo {

BACK1::BACK1(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Backup archivi"));
    auto* l = new QVBoxLayout(this);
    kit::Modulo m(this, new QGridLayout);
    l->addLayout(m.griglia());
    Combo1 = m.riga<QComboBox>(QStringLiteral("Azienda"), QStringLiteral("Label1"), QStringLiteral("Combo1"));
    combo2 = m.riga<QComboBox>(QStringLiteral("Anno"), QStringLiteral("Label2"), QStringLiteral("combo2"));
    Dir1 = m.riga(QStringLiteral("Directory"), QStringLiteral("Label3"), QStringLiteral("Dir1"));
    // The folder is chosen with "Sfoglia": the field only shows it, and looks so.
    Dir1->setReadOnly(true);
    kit::Ingrigisci(Dir1, true);
    Dir1->setText(QDir::homePath());
    Sfoglia = kit::Campo<QPushButton>(this, QStringLiteral("Sfoglia"));
    Sfoglia->setText(QStringLiteral("&Sfoglia"));
    m.rigaIntera(Sfoglia);
    text1 = m.riga(QStringLiteral("Nome file di backup"), QStringLiteral("Label4"), QStringLiteral("text1"));
    Check3 = kit::Casella(this, QStringLiteral("Backup di tutti gli archivi della cartella di Plimo "),
                          QStringLiteral("Check3"));
    check2 = kit::Casella(this, QStringLiteral("Backup degli archivi comuni"), QStringLiteral("check2"));
    check2->setChecked(true);
    l->addWidget(Check3);
    l->addWidget(check2);
    ProgressBar1 = kit::Campo<QProgressBar>(this, QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    l->addWidget(ProgressBar1);
    const kit::Pulsanti pulsanti = kit::OkAnnulla(this);
    command1 = pulsanti.ok;
    Command2 = pulsanti.annulla;
    l->addLayout(pulsanti.riga);

    // The combos must exist before this object takes them, and proponiNome reads scelta_, so the
    // first name is proposed by a direct call; the connection below covers later changes.
    scelta_ = new SceltaAziendaAnno(Combo1, combo2, this);
    proponiNome();
    connect(scelta_, &SceltaAziendaAnno::cambiata, this, &BACK1::proponiNome);
    // Either way the box is switched, the text in text1 is replaced, a name typed by hand
    // included.
    connect(Check3, &QCheckBox::toggled, this, [this](bool tutti) {
        text1->setText(tutti ? NomeBackupTutti() : NomeBackupAzienda(scelta_->ragioneSociale(), scelta_->anno()));
    });
    connect(Sfoglia, &QPushButton::clicked, this, [this] {
        const QString c = servizi().scegliCartella(QStringLiteral("Backup archivi"), Dir1->text());
        // An empty answer keeps the folder already shown, so Dir1, filled with the home folder at
        // the start, is not blanked here.
        if (!c.isEmpty()) Dir1->setText(c);
    });
    connect(command1, &QPushButton::clicked, this, &BACK1::esegui);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
}

void BACK1::proponiNome() {
    text1->setText(NomeBackupProposto(scelta_->ragioneSociale(), scelta_->anno()));
}

void BACK1::esegui() {
    ProgressBar1->setValue(0);
    // Company and year are required even with Check3 ticked, since both are passed on in either
    // case.
    if (scelta_->ragioneSociale().isEmpty() || scelta_->anno().isEmpty()) {
        servizi().beep();
        return;
    }
    if (text1->text().isEmpty()) {
        servizi().beep();
        text1->setFocus();
        return;
    }
    if (!NomeBackupAmmesso(text1->text())) {
        servizi().beep();
        Messaggio(QString::fromUtf8(TestoCaratteriNonAmmessi), tipo_messaggio::Avviso, QStringLiteral("Errore"));
        text1->setFocus();
        return;
    }
    // The extension is added here, so text1 holds the bare name: folder /tmp and name prova give
    // /tmp/prova.zip.
    const QString zip = QDir(Dir1->text()).filePath(text1->text() + QStringLiteral(".zip"));
    SceltaBackup scelta{scelta_->codice(), scelta_->anno(), Check3->isChecked()};
    servizi().puntatoreAttesa(true);
    QString errore;
    const bool fatto = EseguiBackup(scelta, scelta_->ragioneSociale(), zip,
                                    [this](int percento) {
                                        // The backup runs inside this click handler, so the bar
                                        // can repaint only if events are processed here. User
                                        // input is held back meanwhile: a second click on OK
                                        // cannot start another backup within this one.
                                        ProgressBar1->setValue(percento);
                                        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                                    },
                                    &errore);
    servizi().puntatoreAttesa(false);
    servizi().beep();
    if (fatto)
        Messaggio(QStringLiteral("Operazione effettuata"), tipo_messaggio::Informazione, QString());
    else
        Messaggio(QStringLiteral("Il backup non è stato effettuato") + (errore.isEmpty() ? QString() : u'\r' + errore),
                  tipo_messaggio::Avviso, QString());
    ProgressBar1->setValue(0);
}

}  // namespace plimo
