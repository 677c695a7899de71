#include "parties/ui/stampa_parametrica.h"

#include "archive/sessione.h"
#include "base/messaggio.h"
#include "base/servizi.h"

#include <QCheckBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace plimo {

namespace {

// The preview and the spreadsheet exclude each other: ticking one unticks and disables the other.
void Escludi(QCheckBox* uno, QCheckBox* altro) {
    QObject::connect(uno, &QCheckBox::toggled, altro, [altro](bool spuntata) {
        if (spuntata) altro->setChecked(false);
        altro->setEnabled(!spuntata);
    });
}

}  // namespace

StampaParametrica::StampaParametrica(const TipoParte& tipo, QWidget* parent) : FinestraReport(parent), tipo_(tipo) {
    setWindowTitle(QString::fromUtf8(tipo.titoloStampa));
    auto* griglia = new QGridLayout;
    for (int i = 0; i < NumeroColonne; ++i) {
        Check2[i] = new QCheckBox(QString::fromUtf8(ColonneStampa()[i].casella));
        Check2[i]->setObjectName(QStringLiteral("Check2_%1").arg(i));
        griglia->addWidget(Check2[i], i % 7, i / 7);
        connect(Check2[i], &QCheckBox::toggled, this, [this] { CalcolaLarghezza(); });
    }
    Check4 = new QCheckBox(QStringLiteral("Solo con saldo finale diverso da zero"));
    Check1 = new QCheckBox(QStringLiteral("Anteprima di stampa"));
    Check3 = new QCheckBox(QStringLiteral("Carica dati nel foglio elettronico"));
    Label13 = new QLabel;
    command1 = new QPushButton(QStringLiteral("OK"));
    Command2 = new QPushButton(QStringLiteral("&Annulla"));
    Check4->setObjectName(QStringLiteral("Check4"));
    Check1->setObjectName(QStringLiteral("Check1"));
    Check3->setObjectName(QStringLiteral("Check3"));
    Label13->setObjectName(QStringLiteral("Label13"));
    command1->setObjectName(QStringLiteral("command1"));
    Command2->setObjectName(QStringLiteral("Command2"));
    Escludi(Check1, Check3);
    Escludi(Check3, Check1);

    auto* larghezza = new QHBoxLayout;
    larghezza->addWidget(new QLabel(QStringLiteral("Larghezza:")));
    larghezza->addWidget(Label13);
    larghezza->addStretch();
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    pulsanti->addWidget(command1);
    pulsanti->addWidget(Command2);
    auto* l = new QVBoxLayout(this);
    l->addLayout(griglia);
    l->addLayout(larghezza);
    for (QWidget* w : {static_cast<QWidget*>(Check4), static_cast<QWidget*>(Check1), static_cast<QWidget*>(Check3)})
        l->addWidget(w);
    l->addLayout(pulsanti);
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
    if (esito.tipo != EsitoReport::Tipo::Pronto) return esito;
    OpzioniStampaParti o;
    o.colonne = scelta();
    o.soloConSaldo = Check4->isChecked();
    o.data = sessione().dataOdierna.isEmpty() ? QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))
                                              : sessione().dataOdierna;
    o.azienda = sessione().dataz.r.ragioneSociale;
    CompilaStampaParti(doc, tipo_, o, parti_);
    return esito;
}

void StampaParametrica::scriviFoglio(FoglioDati& foglio) { ScriviFoglioParti(foglio, scelta(), parti_); }

}  // namespace plimo
