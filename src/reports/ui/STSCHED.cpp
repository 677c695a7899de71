#include "reports/ui/STSCHED.h"

#include "base/dati_sessione.h"
#include "common/azienda_in_uso.h"
#include "common/ui/campi/tasti_campo_conto.h"
#include "common/riportato.h"
#include "base/messaggio.h"
#include "base/servizi.h"
#include "common/date.h"
#include "common/posting/archivi_in_uso.h"
#include "common/ui/campi/campo_conto.h"
#include "common/ui/campi/campo_data.h"
#include "common/ui/campi/suggerimento.h"
#include "common/ui/kit/modulo.h"
#include "common/ui/kit/scelte.h"
#include "ledger/scheda_contabile.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>

namespace plimo {

STSCHED::STSCHED(QWidget* parent) : FinestraReport(parent) {
    setWindowTitle(QStringLiteral("Stampa scheda contabile"));
    kit::Modulo modulo(this);
    text1_ = modulo.riga<CampoConto>(QStringLiteral("Sottoconto"), QStringLiteral("Label1"), QStringLiteral("text1"), 30);
    CollegaRicercheConto(*text1_, TipoCampoConto::VocePostabile);
    const char* titoli[] = {"Solo un sottoconto", "Tutti i sottoconti", "Tutti i clienti", "Tutti i fornitori"};
    for (int i = 0; i < 4; ++i) {
        opzioni_[i] = kit::Opzione(this, QString::fromUtf8(titoli[i]), QStringLiteral("Option%1").arg(i + 1));
        modulo.rigaIntera(opzioni_[i]);
        connect(opzioni_[i], &QRadioButton::toggled, this, [this] { sceltaCambiata(); });
    }
    opzioni_[0]->setChecked(true);
    text2_ = modulo.riga<CampoData>(QStringLiteral("Dalla data:"), QStringLiteral("Label2"), QStringLiteral("text2"));
    text3_ = modulo.riga<CampoData>(QStringLiteral("Alla data:"), QStringLiteral("Label3"), QStringLiteral("text3"));
    // The dates are checked by this window: the start date when it is left, the end date when printing.
    text2_->impostaControllo(CampoData::Controllo::Nessuno);
    text3_->impostaControllo(CampoData::Controllo::Nessuno);
    // Left empty, the from-date is today's and the to-date the from-date.
    text2_->impostaVuotaDiventaOggi();
    text3_->impostaVuotaDiventa([this] { return text2_->testo(); });
    Check1_ = kit::Casella(this, QStringLiteral("Solo se con saldo finale diverso da zero"), QStringLiteral("Check1"));
    check3_ = kit::Casella(this, QStringLiteral("Solo se movimentati"), QStringLiteral("check3"));
    Check2_ = kit::Casella(this, QStringLiteral("Anteprima di stampa"), QStringLiteral("Check2"));
    for (QCheckBox* c : {Check1_, check3_, Check2_}) modulo.rigaIntera(c);
    auto pulsanti = kit::OkAnnulla(this);
    modulo.rigaIntera(pulsanti.riga);
    connect(pulsanti.ok, &QPushButton::clicked, this, &STSCHED::stampa);
    connect(pulsanti.annulla, &QPushButton::clicked, this, &QWidget::close);
    // The account when its field is left, the from-date likewise; the to-date is checked by the print.
    kit::AllUscita(text1_, [this] {
        if (!controllaConto()) kit::RiprendiFuoco(text1_);
    });
    kit::AllUscita(text2_, [this] {
        QString data = text2_->testo();
        if (!ControllaData(data)) kit::RiprendiFuoco(text2_);
    });
    text1_->setFocus();
}

void STSCHED::sceltaCambiata() {
    const bool uno = opzioni_[0]->isChecked();
    kit::Abilita(text1_, uno);
}

bool STSCHED::controllaConto() {
    CancellaSuggerimento();
    if (text1_->text().isEmpty()) return true;
    ContoScheda conto;
    const EsitoRicerca l = ContoDellaScheda(text1_->text(), conto);
    switch (l.lettura) {
    case Lettura::Trovato: opzioni.conto = conto.numero; return true;
    case Lettura::Errore: (void)Riportato(l.errore); return false;
    case Lettura::Assente: servizi().beep(); return false;
    }
    return false;
}

void STSCHED::closeEvent(QCloseEvent* evento) {
    CancellaSuggerimento();
    FinestraReport::closeEvent(evento);
}

void STSCHED::stampa() {
    QString alla = text3_->testo();
    if (!ControllaData(alla)) {
        kit::RifiutaCampo(text3_);
        return;
    }
    // A from-date never entered sets no start: the cards take every line up to the to-date.
    const bool senzaInizio = text2_->vuota();
    if (!senzaInizio && !FineNonPrimaDellInizio(text2_, text3_)) return;
    opzioni = {};
    if (!senzaInizio) opzioni.testoDalla = text2_->testo();
    opzioni.testoAlla = text3_->testo();
    AperturaConti apertura;
    // A year state that cannot be read is reported and the print goes on, as with no opening entry made.
    (void)Riportato(LeggiAperturaConti(apertura));
    opzioni.aperturaFatta = apertura.fatta;
    opzioni.dataApertura = apertura.data;
    using S = OpzioniStampaScheda::Scelta;
    const S scelte[] = {S::Sottoconto, S::Sottoconti, S::Clienti, S::Fornitori};
    for (int i = 0; i < 4; ++i)
        if (opzioni_[i]->isChecked()) opzioni.scelta = scelte[i];
    if (opzioni.scelta == S::Sottoconto) {
        // A description that no longer names an account that takes postings is refused like the field does.
        if (text1_->text().isEmpty()) {
            servizi().beep();
            return;
        }
        if (!controllaConto()) {
            text1_->setFocus();
            return;
        }
    } else {
        opzioni.soloConSaldo = Check1_->isChecked();
        opzioni.soloMovimentati = check3_->isChecked();
    }
    opzioni.data = datiSessione().dataOdierna;
    opzioni.azienda = AziendaInUso().ragioneSociale;
    ArchiviInUso archivi;
    if (Riportato(ApriGiornaleScheda(archivi))) return;
    esegui(Check2_->isChecked() ? Destinazione::Anteprima : Destinazione::Stampante);
}

EsitoReport STSCHED::compila(DocumentoReport& doc, const ProgressoReport& progresso) {
    return CompilaStampaScheda(doc, opzioni, progresso);
}

}  // namespace plimo
