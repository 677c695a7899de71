/*
 * Collects the choices for printing the chart and starts the report. stampa picks only the
 * destination and calls the base window's esegui; the content comes from compila, which hands the
 * options read from the controls to CompilaStampaPianoConti. The order, the customers and the
 * suppliers are therefore decided in opzioni, and the preview box plays no part there.
 */
#include "accounts/ui/STPC.h"

#include "base/dati_sessione.h"
#include "common/azienda_in_uso.h"
#include "common/ui/kit/modulo.h"
#include "common/ui/kit/scelte.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace plimo {

STPC::STPC(QWidget* parent) : FinestraReport(parent) {
    setWindowTitle(QStringLiteral("Stampa Piano dei Conti"));
    Option1 = kit::Opzione(this, QStringLiteral("Alfabetico"), QStringLiteral("Option1"));
    Option2 = kit::Opzione(this, QStringLiteral("Per mastro"), QStringLiteral("Option2"));
    // One order is picked from the start; opzioni looks at Option1 alone, so anything but
    // "Alfabetico" means by mastro.
    Option2->setChecked(true);
    Check1 = kit::Casella(this, QStringLiteral("Clienti"), QStringLiteral("Check1"));
    Check2 = kit::Casella(this, QStringLiteral("Fornitori"), QStringLiteral("Check2"));
    Check3 = kit::Casella(this, QStringLiteral("Anteprima di stampa"), QStringLiteral("Check3"));
    const kit::Pulsanti pulsanti = kit::OkAnnulla(this);
    command1 = pulsanti.ok;
    Command2 = pulsanti.annulla;
    auto* l = new QVBoxLayout(this);
    for (QWidget* w : std::initializer_list<QWidget*>{Option1, Option2, Check1, Check2, Check3}) l->addWidget(w);
    l->addLayout(pulsanti.riga);
    connect(command1, &QPushButton::clicked, this, [this] { stampa(); });
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
}

OpzioniStampaPianoConti STPC::opzioni() const {
    OpzioniStampaPianoConti o;
    o.alfabetico = Option1->isChecked();
    o.clienti = Check1->isChecked();
    o.fornitori = Check2->isChecked();
    o.data = datiSessione().dataOdierna;  // empty: the compile takes the system's date
    o.azienda = AziendaInUso().ragioneSociale;
    return o;
}

EsitoReport STPC::compila(DocumentoReport& doc, const ProgressoReport& progresso) {
    // The options are read afresh at each compile, so the state of the controls at that moment is
    // what counts.
    return CompilaStampaPianoConti(doc, opzioni(), progresso);
}

void STPC::stampa() { esegui(Check3->isChecked() ? Destinazione::Anteprima : Destinazione::Stampante); }

}  // namespace plimo
