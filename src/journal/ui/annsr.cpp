#include "journal/ui/annsr.h"

#include "accounts/ui/RICO.h"
#include "base/messaggio.h"
#include "base/servizi.h"
#include "common/date.h"
#include "common/riportato.h"
#include "common/ui/campi/campo_data.h"
#include "common/ui/finestra_report.h"
#include "common/ui/kit/dimensioni.h"
#include "common/ui/kit/modulo.h"
#include "common/ui/kit/tasti.h"
#include "journal/annullamento_riga.h"

#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

namespace plimo {

annsr::annsr(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Annullamento singola registrazione"));
    kit::Modulo modulo(this);
    text1 = modulo.riga<CampoData>(QStringLiteral("Dalla data:"), QStringLiteral("Label1"), QStringLiteral("text1"));
    // The date is checked by the window when it leaves the field, before the list is filled.
    text1->impostaControllo(CampoData::Controllo::Nessuno);
    text1->impostaVuotaDiventaOggi();  // left empty, today's date
    const QFont fisso = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    auto* titoli = kit::Etichetta(this,
                                  QStringLiteral(" Data  N. e Data doc.             Descrizione mov.             "
                                                 "Sottoconto                           Dare       Avere"),
                                  QStringLiteral("Label3"));
    titoli->setFont(fisso);
    modulo.rigaIntera(titoli);
    List1 = kit::Campo<QListWidget>(this, QStringLiteral("List1"));
    List1->setFont(fisso);
    kit::ColonnaPer(List1, 0, QString(LarghezzaRigaFinoAdAvere, u'0'));  // every column up to "Avere" in sight
    modulo.rigaIntera(List1);
    modulo.rigaIntera(kit::Etichetta(this,
                                     QStringLiteral("Attenzione: viene cancellata solo la registrazione di prima nota. "
                                                    "Dopo la cancellazione si deve effettuare"),
                                     QStringLiteral("Label2")));
    modulo.rigaIntera(kit::Etichetta(this, QStringLiteral("la ricostruzione dei progressivi del piano dei conti."),
                                     QStringLiteral("Label4")));
    kit::NomiPulsanti nomi;
    nomi.testoOk = QStringLiteral("&Elimina");
    nomi.nomeOk = QStringLiteral("command2");
    nomi.nomeAnnulla = QStringLiteral("command1");
    auto pulsanti = kit::OkAnnulla(this, nomi);
    command2 = pulsanti.ok;
    command1 = pulsanti.annulla;
    command2->setAutoDefault(false);
    command1->setAutoDefault(false);
    modulo.rigaIntera(pulsanti.riga);
    connect(command2, &QPushButton::clicked, this, &annsr::elimina);
    connect(command1, &QPushButton::clicked, this, &QDialog::reject);
    text1->installEventFilter(this);  // digits only
    // The date starts again from the year's mask by itself; the list of the date shown before goes.
    kit::AllEntrata(text1, [this] { List1->clear(); });
    // The list is filled once the focus has settled, so that the date's message does not interrupt it; a button
    // clicked before that fills it first, and does not act on a date refused.
    kit::AllUscita(text1, [this] {
        kit::ControllaDopoUscita(text1, [this] {
            if (isVisible()) riempi();
        });
    });
    kit::EscChiude(this, text1);
}

void annsr::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (avvisato_) return;
    avvisato_ = true;
    Messaggio(QStringLiteral("L'opzione richiesta annulla solo una riga di registrazione di prima nota senza effettuare "
                             "l'aggiornamento dei valori contabili del piano dei conti e senza annullare l'eventuale "
                             "movimento iva. Per effettuare una cancellazione completa di un articolo di prima nota si "
                             "deve scegliere la voce Revisione del menù Prima nota."),
              64, QStringLiteral("ATTENZIONE"));
}

bool annsr::eventFilter(QObject* oggetto, QEvent* evento) {
    if (oggetto != text1) return QDialog::eventFilter(oggetto, evento);
    if (evento->type() == QEvent::KeyPress) return kit::NonCifraBattuta(static_cast<QKeyEvent*>(evento));
    return QDialog::eventFilter(oggetto, evento);
}

void annsr::riempi() {
    text1->riempiSeVuota();
    QString data = text1->testo();
    if (!ControllaDataAnno(data)) {
        kit::RiprendiFuoco(text1);
        return;
    }
    QList<RigaElencoGiornale> righe;
    ErroreArchivio errore;
    {
        PuntatoreAttesa attesa;
        errore = ElencoRigheDaData(text1->chiave(), righe);
    }
    (void)Riportato(errore);
    List1->setUpdatesEnabled(false);
    List1->clear();
    for (const RigaElencoGiornale& r : righe) {
        auto* item = new QListWidgetItem(r.testo, List1);
        item->setData(Qt::UserRole, r.riga);
    }
    List1->setUpdatesEnabled(true);
}

void annsr::elimina() {
    QListWidgetItem* scelta = List1->currentItem();
    const QString riga = scelta && scelta->isSelected() ? scelta->data(Qt::UserRole).toString() : QString();
    if (riga.isEmpty()) {
        servizi().beep();
        Messaggio(QStringLiteral("Non è stata scelta nessuna registrazione"), 48, QStringLiteral("Errore"));
        return;
    }
    bool presente = false;
    if (Riportato(RigaGiornalePresente(riga, presente))) return;
    if (!presente) {
        rigaScomparsa();
        return;
    }
    if (Messaggio(QStringLiteral("Viene cancellato solo una riga di registrazione di prima nota senza effettuare "
                                 "l'aggiornamento dei valori contabili del piano dei conti e senza annullare l'eventuale "
                                 "movimento iva. Cancellare la registrazione?"),
                  292, QStringLiteral("Attenzione - Confermare solo se si è sicuri dell'operazione richiesta")) !=
        risposta::Si)
        return;
    if (Messaggio(QStringLiteral("Riconfermare la cancellazione ?"), 292, QStringLiteral("Attenzione")) != risposta::Si)
        return;
    bool eliminata = false;
    if (Riportato(EliminaRigaGiornale(riga, eliminata))) return;
    if (!eliminata) {  // removed elsewhere while the questions were asked
        rigaScomparsa();
        return;
    }
    delete scelta;
    // The account totals still hold the deleted line: the rebuild puts them in step with the journal.
    if (Messaggio(QStringLiteral("La riga è stata cancellata. Effettuare ora la ricostruzione dei progressivi del "
                                 "piano dei conti?"),
                  36, QStringLiteral("Attenzione")) == risposta::Si) {
        RICO ricostruzione(this);
        ricostruzione.show();
        ricostruzione.esegui();
    }
    command1->setFocus();
}

// The chosen line was removed at another workstation after the list was read: said, and the list read again.
void annsr::rigaScomparsa() {
    servizi().beep();
    Messaggio(QStringLiteral("La riga scelta non è più presente in prima nota: l'elenco viene letto di nuovo."), 48,
              QStringLiteral("Errore"));
    riempi();
}

}  // namespace plimo
