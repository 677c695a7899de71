#include "vat/ui/RIEPCORR.h"

#include "base/dati_sessione.h"
#include "base/servizi.h"
#include "common/date.h"
#include "common/riportato.h"
#include "common/ui/campi/campo_data.h"
#include "common/ui/kit/dimensioni.h"
#include "common/ui/kit/modulo.h"
#include "vat/riepilogo_corrispettivi.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>

namespace plimo {

namespace {
// The rate rows the window shows without scrolling.
constexpr int RigheAliquote = 7;

// An amount of a rate row: empty when it is 0.
QString seNonZero(Importo i) { return i.centesimi() == 0 ? QString() : i.testo(); }
}  // namespace

RIEPCORR::RIEPCORR(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("Riepilogo iva corrispettivi"));
    kit::Modulo modulo(this);
    text1 = modulo.riga<CampoData>(QStringLiteral("Dalla data:"), QStringLiteral("Label1"), QStringLiteral("text1"));
    text2 = modulo.riga<CampoData>(QStringLiteral("Alla data:"), QStringLiteral("Label2"), QStringLiteral("text2"));
    text1->impostaTesto(datiSessione().dataOdierna);
    text1->impostaMantieneData(true);  // today's date proposed stays when the user enters the field
    // Left empty, the from-date is today's and the to-date the from-date.
    text1->impostaVuotaDiventaOggi();
    text2->impostaVuotaDiventa([this] { return text1->testo(); });
    // The to-date starts afresh at every entry and is checked at "OK", not when it is left.
    text2->impostaControllo(CampoData::Controllo::Nessuno);
    righe_ = new QTableWidget(0, 4, this);
    righe_->setObjectName(QStringLiteral("righe"));
    righe_->setHorizontalHeaderLabels({QStringLiteral("Aliquota"), QStringLiteral("Imponibile"), QStringLiteral("Iva"),
                                       QStringLiteral("Totale")});
    righe_->verticalHeader()->hide();
    righe_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Every amount column holds the widest amount whole; the table shows its headings and seven rate rows.
    kit::ColonnaPer(righe_, 0, QStringLiteral("000,00"));
    for (int c = 1; c < 4; ++c) kit::ColonnaPer(righe_, c, QStringLiteral("-999.999.999,99"));
    righe_->setMinimumHeight(righe_->horizontalHeader()->sizeHint().height() +
                             RigheAliquote * righe_->verticalHeader()->defaultSectionSize() + 2 * righe_->frameWidth() +
                             righe_->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    modulo.rigaIntera(righe_);
    Label3 = kit::Etichetta(this, QString(), QStringLiteral("Label3"));
    Label3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    modulo.riga(kit::Etichetta(this, QStringLiteral("Totale:"), QStringLiteral("LabelTotale")), Label3);
    auto pulsanti = kit::OkAnnulla(this);
    modulo.rigaIntera(pulsanti.riga);
    connect(pulsanti.ok, &QPushButton::clicked, this, &RIEPCORR::calcola);
    connect(pulsanti.annulla, &QPushButton::clicked, this, &QWidget::close);
    // Entering a date empties the figures; the edit popup or another window in front leaves them as they are.
    for (CampoData* data : {text1, text2}) kit::AllEntrata(data, [this] { svuota(); });
}

void RIEPCORR::svuota() {
    righe_->setRowCount(0);
    Label3->clear();
}

void RIEPCORR::calcola() {
    text1->riempiSeVuota();
    text2->riempiSeVuota();
    QString alla = text2->testo();
    if (!ControllaDataAnno(alla)) {
        text2->riprendiPerCorreggere();  // what was typed stays, wholly selected, to be corrected
        return;
    }
    servizi().puntatoreAttesa(true);
    svuota();
    RiepilogoCorrispettivi riepilogo;
    const ErroreArchivio errore = CalcolaRiepilogoCorrispettivi(text1->chiave(), text2->chiave(), riepilogo);
    servizi().puntatoreAttesa(false);
    if (Riportato(errore)) return;
    righe_->setRowCount(static_cast<int>(riepilogo.righe.size()));
    int r = 0;
    for (const RigaRiepilogoCorrispettivi& riga : riepilogo.righe) {
        const QString testi[] = {riga.aliquota, seNonZero(riga.imponibile), seNonZero(riga.imposta),
                                 seNonZero(riga.totale())};
        for (int c = 0; c < 4; ++c) {
            auto* cella = new QTableWidgetItem(testi[c]);
            cella->setTextAlignment(c == 0 ? Qt::AlignCenter : Qt::AlignRight | Qt::AlignVCenter);
            righe_->setItem(r, c, cella);
        }
        ++r;
    }
    Label3->setText(riepilogo.totale.testo());
}

}  // namespace plimo
