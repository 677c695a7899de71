/*
 * Builds a window with one checkbox per printable column and turns the ticked ones into a report
 * of parties. Toggling a box recomputes the total width, which also serves as the test for an
 * empty selection when OK is pressed. stampa() chooses the destination and hands over to esegui()
 * with it. compila() reads the parties into parti_ and lays out the document, while scriviFoglio()
 * writes the sheet from those same parties, so it needs a compile to have run first.
 */
#include "parties/ui/stampa_parametrica.h"

#include "base/dati_sessione.h"
#include "base/messaggio.h"
#include "base/servizi.h"
#include "common/azienda_in_uso.h"
#include "common/ui/kit/modulo.h"
#include "common/ui/kit/scelte.h"

#include <QCheckBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace plimo {

namespace {

}  // namespace

StampaParametrica::StampaParametrica(const TipoParte& tipo, QWidget* parent) : FinestraReport(parent), tipo_(tipo) {
    setWindowTitle(QString::fromUtf8(tipo.titoloStampa));
    auto* griglia = new QGridLayout;
    for (int i = 0; i < NumeroColonne; ++i) {
        Check2[i] =
            kit::Casella(this, QString::fromUtf8(ColonneStampa()[i].casella), QStringLiteral("Check2_%1").arg(i));
        // Seven boxes to a grid column, filled downwards: box 9 lands in row 2, column 1.
        griglia->addWidget(Check2[i], i % 7, i / 7);
        connect(Check2[i], &QCheckBox::toggled, this, [this] { CalcolaLarghezza(); });
    }
    Check4 = kit::Casella(this, QStringLiteral("Solo con saldo finale diverso da zero"), QStringLiteral("Check4"));
    Check1 = kit::Casella(this, QStringLiteral("Anteprima di stampa"), QStringLiteral("Check1"));
    Check3 = kit::Casella(this, QStringLiteral("Carica dati nel foglio elettronico"), QStringLiteral("Check3"));
    Label13 = kit::Etichetta(this, QString(), QStringLiteral("Label13"));
    const kit::Pulsanti pulsanti = kit::OkAnnulla(this);
    command1 = pulsanti.ok;
    Command2 = pulsanti.annulla;
    // Preview and spreadsheet are alternatives, because stampa() passes on a single destination;
    // with neither ticked the report goes to the printer.
    kit::SiEscludono(Check1, Check3);

    auto* larghezza = new QHBoxLayout;
    larghezza->addWidget(new QLabel(QStringLiteral("Larghezza:")));
    larghezza->addWidget(Label13);
    larghezza->addStretch();
    auto* l = new QVBoxLayout(this);
    l->addLayout(griglia);
    l->addLayout(larghezza);
    for (QWidget* w : {static_cast<QWidget*>(Check4), static_cast<QWidget*>(Check1), static_cast<QWidget*>(Check3)})
        l->addWidget(w);
    l->addLayout(pulsanti.riga);
    connect(command1, &QPushButton::clicked, this, [this] { stampa(); });
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
}

SceltaColonne StampaParametrica::scelta() const {
    SceltaColonne s{};
    for (int i = 0; i < NumeroColonne; ++i) s[i] = Check2[i]->isChecked();
    return s;
}

void StampaParametrica::CalcolaLarghezza() {
    larghezza_ = LarghezzaScelta(scelta());
    Label13->setText(QString::number(larghezza_));
}

void StampaParametrica::stampa() {
    // The width stands in for the selection: it starts at 0 and is recomputed only when a box is
    // toggled.
    if (larghezza_ == 0) {
        servizi().beep();
        Messaggio(QStringLiteral("Non è stato selezionato nessun dato da stampare"), 48, QString());
        return;
    }
    esegui(Check3->isChecked()  ? Destinazione::Foglio
           : Check1->isChecked() ? Destinazione::Anteprima
                                 : Destinazione::Stampante);
}

EsitoReport StampaParametrica::compila(DocumentoReport& doc, const ProgressoReport& progresso) {
    const EsitoReport esito = PartiDaStampare(tipo_, Check4->isChecked(), parti_, progresso);
    // Anything but Pronto goes back as it is, before the document is touched.
    if (esito.tipo != EsitoReport::Tipo::Pronto) return esito;
    OpzioniStampaParti o;
    o.colonne = scelta();
    o.soloConSaldo = Check4->isChecked();
    // The session's date wins; the system clock is used only when the session has none.
    const QString& oggi = datiSessione().dataOdierna;
    o.data = oggi.isEmpty() ? QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")) : oggi;
    o.azienda = AziendaInUso().ragioneSociale;
    CompilaStampaParti(doc, tipo_, o, parti_);
    return esito;
}

// The columns are read from the boxes again here, while the rows are those the last compile left
// in parti_.
void StampaParametrica::scriviFoglio(FoglioDati& foglio) { ScriviFoglioParti(foglio, scelta(), parti_); }

}  // namespace plimo
