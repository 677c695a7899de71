#include "vat/ui/LIQIVA2.h"

#include "archive/apertura_archivi.h"
#include "archive/sessione.h"
#include "common/posting/archivi_in_uso.h"
#include "common/posting/righe_iva.h"
#include "common/ui/campi/campo_numero.h"
#include "common/ui/kit/dimensioni.h"
#include "common/ui/kit/modulo.h"
#include "vat/liquidazione/liquidazione_annuale.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPushButton>

#include <algorithm>

namespace plimo {

LIQIVA2::LIQIVA2(QWidget* parent) : FinestraReport(parent) {
    setWindowTitle(QStringLiteral("Liquidazione Iva annuale con iva differita"));
    kit::Modulo modulo(this);
    Label1 = kit::Etichetta(this, QStringLiteral("Dati riepilogativi iva ") + sessione().annoContabile,
                            QStringLiteral("Label1"));
    modulo.rigaIntera(Label1);
    auto casella = [&](const QString& testo, const QString& nome) {
        auto* c = new QCheckBox(testo, this);
        c->setObjectName(nome);
        return c;
    };
    Check3 = casella(QStringLiteral("Intestazione azienda"), QStringLiteral("Check3"));
    Check1 = casella(QStringLiteral("Anteprima di stampa"), QStringLiteral("Check1"));
    Check6 = casella(QStringLiteral("Totali arrotondati ad un Euro"), QStringLiteral("Check6"));
    Check20 = casella(QStringLiteral("Stampa anche descrizione codici"), QStringLiteral("Check20"));
    Check7 = casella(QStringLiteral("Pro-rata:  %"), QStringLiteral("Check7"));
    Check3->setChecked(true);
    Check20->setChecked(true);
    for (QCheckBox* c : {Check3, Check1, Check6, Check20}) modulo.rigaIntera(c);
    text900 = new CampoNumero(this, 3);
    text900->setObjectName(QStringLiteral("text900"));
    auto* riga = new QHBoxLayout;
    riga->addWidget(Check7);
    riga->addWidget(text900);
    riga->addStretch();
    modulo.rigaIntera(riga);
    auto pulsanti = kit::OkAnnulla(this);
    command1 = pulsanti.ok;
    Command2 = pulsanti.annulla;
    modulo.rigaIntera(pulsanti.riga);

    QWidget* ordine[] = {Check3, Check1, Check6, Check7, text900, command1, Command2, Check20};
    for (std::size_t i = 1; i < std::size(ordine); ++i) setTabOrder(ordine[i - 1], ordine[i]);
    proRata(false);
    connect(Check7, &QCheckBox::toggled, this, &LIQIVA2::proRata);
    connect(command1, &QPushButton::clicked, this, &LIQIVA2::liquida);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
    kit::Dimensiona(this);
}

// The percentage is typed only while the pro-rata is ticked; unticking it clears it.
void LIQIVA2::proRata(bool si) {
    kit::Abilita(text900, si);
    if (!si) text900->setText(QStringLiteral("0"));
}

OpzioniLiquidazione LIQIVA2::opzioni() const {
    OpzioniLiquidazione o;
    o.annuale = true;
    o.intestazioneAzienda = Check3->isChecked();
    o.arrotonda = Check6->isChecked();
    o.descrizioni = Check20->isChecked();
    o.proRata = Check7->isChecked();
    o.percentualeProRata = static_cast<double>(std::min<qint64>(text900->valore(), 100));
    return o;
}

EsitoReport LIQIVA2::compila(DocumentoReport& doc, const ProgressoReport& progresso) {
    return CompilaLiquidazioneAnnualeDifferita(doc, inCorso_, figure_, avvisi_, progresso);
}

void LIQIVA2::compilato() { avvisi_.mostra(); }

void LIQIVA2::liquida() {
    inCorso_ = opzioni();
    avvisi_.svuota();
    Sessione& s = sessione();
    ArchiviInUso archivi;
    if (archivi.usa(s.civa, ApriCIVA, ChiudiCIVA) || archivi.usa(s.si, ApriSI, ChiudiSI) ||
        archivi.usa(s.ia, ApriIA, ChiudiIA) || archivi.usa(s.iv, ApriIV, ChiudiIV) ||
        archivi.usa(s.ic, ApriIC, ChiudiIC) || archivi.usa(s.is, ApriIS, ChiudiIS) ||
        archivi.usa(s.if_, ApriIF, ChiudiIF))
        return;
    esegui(Check1->isChecked() ? Destinazione::Anteprima : Destinazione::Stampante);
}

}  // namespace plimo
