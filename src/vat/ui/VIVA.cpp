/*
 * Shows the VAT position of one period as five right-aligned amounts. The constructor pairs a
 * period choice with five captions and value labels; OK runs calcola, which passes the chosen
 * period to CalcolaSituazioneIva and writes the result into valori_. A click on a period option
 * empties the amounts through svuota, so figures of the earlier period do not stay under the new
 * choice.
 */
#include "vat/ui/VIVA.h"

#include "base/servizi.h"
#include "common/riportato.h"
#include "common/ui/kit/modulo.h"
#include "vat/situazione_iva.h"
#include "vat/ui/scelta_periodo.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace plimo {

VIVA::VIVA(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("Situazione Iva"));
    kit::Modulo modulo(this);
    periodo_ = new SceltaPeriodo(this);
    modulo.rigaIntera(periodo_);
    const char* const didascalie[] = {"Saldo prec.:", "Iva acquisti:", "Iva vendite:", "Iva corrispettivi:",
                                      "Iva a credito:"};
    const char* const nomi[] = {"label1", "Label2", "Label3", "Label4", "Label5"};
    for (int i = 0; i < 5; ++i) {
        QLabel* etichetta = kit::Etichetta(this, QString::fromUtf8(didascalie[i]), QString::fromUtf8(nomi[i]));
        valori_[i] = kit::Etichetta(this, QString(), QStringLiteral("Label%1").arg(6 + i));
        valori_[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        valori_[i]->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("000.000.000.000,00")));
        modulo.riga(etichetta, valori_[i]);
        // Kept because calcola rewrites this caption according to the sign of the result.
        if (i == 4) Label5 = etichetta;
    }
    auto pulsanti = kit::OkAnnulla(this);
    modulo.rigaIntera(pulsanti.riga);
    connect(periodo_, &SceltaPeriodo::cambiato, this, &VIVA::svuota);
    connect(pulsanti.ok, &QPushButton::clicked, this, &VIVA::calcola);
    connect(pulsanti.annulla, &QPushButton::clicked, this, &QWidget::close);
}

void VIVA::svuota() {
    for (QLabel* v : valori_) v->clear();
}

void VIVA::calcola() {
    servizi().puntatoreAttesa(true);
    // Emptied before the calculation, so a failure leaves blanks instead of the previous figures.
    svuota();
    SituazioneIva sit;
    const ErroreArchivio errore = CalcolaSituazioneIva(periodo_->periodo(), sit);
    // Comes before the early return below, which would otherwise leave the wait cursor on.
    servizi().puntatoreAttesa(false);
    if (Riportato(errore)) return;
    const Importo importi[] = {sit.saldoPrecedente, sit.acquisti, sit.vendite, sit.corrispettivi};
    for (int i = 0; i < 4; ++i) valori_[i]->setText(importi[i].testo());
    // The caption carries the sign: -150,00 shows as 150,00 under "Iva a debito:", while zero
    // stays a credit.
    const bool debito = sit.risultato.centesimi() < 0;
    valori_[4]->setText((debito ? sit.risultato.opposto() : sit.risultato).testo());
    Label5->setText(debito ? QStringLiteral("Iva a debito:") : QStringLiteral("Iva a credito:"));
}

}  // namespace plimo
