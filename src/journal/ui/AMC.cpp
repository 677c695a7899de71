/*
 * Lists journal lines by dates and kind and sends the chosen registration to its revision window
 * or to an in-place cancellation. The constructor ties the to-date and the filter buttons to
 * CaricaElencoRegistrazioni(), which stores a registration number in each row; varia() takes the
 * number from there and reads the registration again before acting. filtroElencato_ ties the list
 * shown to its button, and the session's registration number is set only while a revision window
 * is open.
 */
#include "journal/ui/AMC.h"

#include "common/riportato.h"
#include "base/dati_sessione.h"
#include "base/messaggio.h"
#include "base/servizi.h"
#include "common/date.h"
#include "common/ui/domande_finestra.h"
#include "common/ui/campi/campo_data.h"
#include "common/ui/kit/modulo.h"
#include "common/ui/kit/scelte.h"
#include "common/ui/registro_finestre.h"
#include "journal/revisione_prima_nota.h"

#include <QEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace plimo {

AMC::AMC(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("AMC"));
    setWindowTitle(QStringLiteral("Revisione prima nota"));
    const QFont fisso = QFontDatabase::systemFont(QFontDatabase::FixedFont);

    auto* principale = new QVBoxLayout(this);
    auto* date = new QHBoxLayout;
    text1_ = kit::Campo<CampoData>(this, QStringLiteral("text1"));
    text2_ = kit::Campo<CampoData>(this, QStringLiteral("text2"));
    for (CampoData* campo : {text1_, text2_}) {
        campo->setFont(fisso);
        campo->impostaControllo(CampoData::Controllo::Nessuno);  // checked when the list is filled
    }
    // Both dates start again from the year's mask by themselves at every entry; entering the to-date empties the
    // list, leaving it fills the list again.
    kit::AllEntrata(text2_, [this] { List1_->clear(); });
    kit::AllUscita(text2_, [this] { CaricaElencoRegistrazioni(); });
    // Left without a date, the from-date is today's and the to-date the from-date.
    text1_->impostaVuotaDiventaOggi();
    text2_->impostaVuotaDiventa([this] { return text1_->testo(); });
    date->addWidget(kit::Etichetta(this, QStringLiteral("Dalla data:"), QStringLiteral("Label1")));
    date->addWidget(text1_);
    date->addSpacing(20);
    date->addWidget(kit::Etichetta(this, QStringLiteral("Alla data:"), QStringLiteral("Label2")));
    date->addWidget(text2_);
    date->addStretch();
    principale->addLayout(date);

    auto* intestazione = kit::Etichetta(this, QString::fromLatin1(IntestazioneElencoRevisione), QStringLiteral("Label3"));
    intestazione->setFont(fisso);
    principale->addWidget(intestazione);
    List1_ = new QListWidget(this);
    List1_->setObjectName(QStringLiteral("List1"));
    List1_->setFont(fisso);
    List1_->setSelectionMode(QAbstractItemView::SingleSelection);
    const QFontMetrics metriche(fisso);
    // Measured on the fixed font, so that 140 characters fit across and about twenty rows down
    // whatever the font's size.
    List1_->setMinimumSize(metriche.horizontalAdvance(QString(140, u'0')), metriche.height() * 20);
    principale->addWidget(List1_);

    // Button i stands for entry i of FiltriRevisione, a pairing filtro() relies on, so the table
    // needs an entry for each button and the same order. Object names count from 1: i = 0 gives
    // Option1.
    for (size_t i = 0; i < opzioni_.size(); ++i) {
        opzioni_[i] =
            kit::Opzione(this, QString::fromUtf8(FiltriRevisione[i].titolo), QStringLiteral("Option%1").arg(i + 1));
        // A filter whose list the dates refuse gives its place back to the filter of the list shown.
        connect(opzioni_[i], &QRadioButton::clicked, this, [this] {
            // setChecked() emits no clicked signal, so giving the place back does not start
            // another load.
            if (!CaricaElencoRegistrazioni()) opzioni_[size_t(filtroElencato_)]->setChecked(true);
        });
    }
    QGroupBox* filtri = kit::Gruppo(this, opzioni_, kit::InRiga);
    // Set from code, this does not trigger the clicked handler: the window opens with an empty
    // list and reads nothing yet.
    opzioni_[0]->setChecked(true);

    command2_ = kit::Pulsante(this, QStringLiteral("&Varia"), QStringLiteral("command2"));
    Command1_ = kit::Pulsante(this, QStringLiteral("&Annulla"), QStringLiteral("Command1"));
    // Closing uses none of the entries, so a wrong date must not keep the user from leaving.
    Command1_->setProperty(ProprietaSenzaControlli, true);
    auto* basso = new QHBoxLayout;
    basso->addWidget(filtri, 1);
    basso->addWidget(command2_);
    basso->addWidget(Command1_);
    principale->addLayout(basso);
    connect(command2_, &QPushButton::clicked, this, [this] { varia(); });
    connect(Command1_, &QPushButton::clicked, this, &QDialog::reject);
}

// The code comes from the position of the checked button; with none checked the filter falls back
// to FiltroTutti.
QString AMC::filtro() const {
    const int scelta = kit::Scelta(opzioni_);
    return QString::fromLatin1(scelta < 0 ? FiltroTutti : FiltriRevisione[scelta].codice);
}

bool AMC::CaricaElencoRegistrazioni() {
    // Filled before the to-date, because an empty to-date takes its text from this field.
    text1_->riempiSeVuota();
    QString dalla = text1_->testo();
    if (!ControllaDataAnno(dalla)) {
        kit::RiprendiFuoco(text1_);
        return false;
    }
    text2_->riempiSeVuota();
    // The to-date is checked before it is compared: an impossible date is refused, never replaced.
    QString alla = text2_->testo();
    if (!ControllaData(alla)) {
        kit::RiprendiFuoco(text2_);
        return false;
    }
    // A to-date earlier than the from-date is raised to it, leaving a one-day range: from 10 March
    // to 5 March lists 10 March alone. Both keys are read again from the fields below, so the
    // query sees the corrected date.
    if (text2_->chiave() < text1_->chiave()) text2_->impostaTesto(text1_->testo());
    servizi().puntatoreAttesa(true);
    List1_->clear();
    // Recorded only once both dates have passed, so a refused load leaves it naming the list still
    // shown. The lower bound of 0 keeps it a valid index when no button is checked.
    filtroElencato_ = std::max(0, kit::Scelta(opzioni_));
    std::vector<RigaElencoRevisione> righe;
    bool oltre = false;
    const ErroreArchivio errore = ElencoRevisione(text1_->chiave(), text2_->chiave(), filtro(), righe, oltre);
    for (const RigaElencoRevisione& riga : righe) {
        auto* voce = new QListWidgetItem(riga.testo, List1_);
        // The number travels with the row, so varia() never has to take it out of the displayed
        // text.
        voce->setData(Qt::UserRole, riga.numeroRegistrazione);
    }
    servizi().puntatoreAttesa(false);
    // Still true, because the old list is gone and the new filter is already recorded: false would
    // put the button back on a filter that no longer matches the rows.
    if (Riportato(errore)) return true;  // the rows read before the failure stay listed
    if (oltre)
        Messaggio(QStringLiteral("L'elenco si ferma a %1 righe: per vedere le registrazioni successive restringere "
                                 "l'intervallo delle date.")
                      .arg(QLocale(QLocale::Italian).toString(RigheMassimeElencoRevisione)),
                  tipo_messaggio::Informazione, QStringLiteral("Attenzione"));
    return true;
}

// Checks run from the cheapest to the final one: a row chosen, the registration still present, its
// origin, its kind. Only then is a window opened or a cancellation asked.
void AMC::varia() {
    const QListWidgetItem* voce = List1_->currentItem();
    // A row can be current without being selected, for instance when the list merely takes the
    // focus, so both are required before it counts as chosen.
    const QString numero = voce && voce->isSelected() ? voce->data(Qt::UserRole).toString() : QString();
    if (numero.isEmpty()) {
        servizi().beep();
        Messaggio(QStringLiteral("Non è stato scelto un articolo"), tipo_messaggio::Avviso, QStringLiteral("Errore"));
        return;
    }
    PrimaRiga prima;
    // Read from the archive rather than from the list, which may be out of date by now; this first
    // line supplies the origin and the operation code used below.
    const EsitoRicerca letta = PrimaRigaRegistrazione(numero, prima);
    if (Riportato(letta.errore) || letta != Lettura::Trovato) return;  // gone meanwhile
    if (prima.origine == OrigineEmissioneDocumenti) {
        servizi().beep();
        Messaggio(QStringLiteral("La registrazione è stata effettuata con l'emissione documenti"),
                  tipo_messaggio::Avviso, QStringLiteral("Attenzione"));
        return;
    }
    // Kind and origin together pick the entry: one with a window name is revised there, one
    // without carries the question and the function that cancels.
    const SmistamentoRevisione* azione = SmistamentoDi(prima.tipoOperazione, prima.origine);
    if (!azione) return;
    DatiSessione& s = datiSessione();
    if (azione->finestra) {
        // Every sales invoice, deferred VAT or not, goes to the ordinary sales revision.
        const QString finestra = QString::fromLatin1(azione->finestra);
        // Tested before the session is touched, so this exit leaves no registration number behind.
        if (!RegistroFinestre::istanza().disponibile(finestra)) {
            Messaggio(QStringLiteral("Finestra di revisione non ancora disponibile"), tipo_messaggio::Avviso,
                      QStringLiteral("Attenzione"));
            return;
        }
        // The call below passes only the window's name, so the number goes through the session and
        // must be set first. It can be cleared right after because the modal call returns when the
        // window has closed.
        s.numeroRegistrazione = numero;
        QString errore;
        MostraFinestraModale(finestra, &errore);
        s.numeroRegistrazione.clear();
        // A window that could not load says why; one that could not read its registration has reported it.
        if (!errore.isEmpty()) Messaggio(TestoModuloNonCaricato + errore + u')', tipo_messaggio::Errore, QString());
        // Rebuilt however the window ended, since the registration may have been changed or
        // removed and its rows would be stale.
        CaricaElencoRegistrazioni();
        return;
    }
    // Only "Sì" cancels; "No" or a box closed without an answer leaves the registration as it is.
    const int risposta = Messaggio(QString::fromUtf8(azione->domanda), tipo_messaggio::DomandaSiNoPredefinitoNo,
                                   QString::fromUtf8(azione->titolo));
    if (risposta == risposta::Si) {
        QString avviso;
        // The body may run more than once, so each try sets and restores the wait pointer itself,
        // leaving it normal between tries.
        const ErroreArchivio esito = EseguiRiprovando([&] {
            servizi().puntatoreAttesa(true);
            const ErroreArchivio e = azione->annulla(numero, &avviso);  // a failure changes nothing
            servizi().puntatoreAttesa(false);
            return e;
        });
        // The notice is shown only after a successful cancellation; a failure has already been
        // reported by Riportato().
        if (!Riportato(esito) && !avviso.isEmpty()) Messaggio(avviso, 64, QStringLiteral("Attenzione"));
    }
    s.numeroRegistrazione.clear();
    // The dialog closes after either answer, and also after a failed cancellation. The result is
    // Rejected in each case, so it cannot tell a caller whether anything was cancelled.
    reject();
}

}  // namespace plimo
