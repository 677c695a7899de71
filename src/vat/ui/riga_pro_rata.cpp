/*
 * Builds the pro-rata box with its percentage field and copies their state into the settlement
 * options. The box drives the field: its toggled signal enables or disables it, and unticking also
 * resets it to 0. The caller places `riga` in its own layout and calls applica when it needs the
 * options.
 */
#include "vat/ui/riga_pro_rata.h"

#include "common/ui/campi/campo_numero.h"
#include "common/ui/kit/modulo.h"
#include "common/ui/kit/scelte.h"
#include "vat/liquidazione/liquidazione_iva.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QRegularExpressionValidator>
#include <algorithm>

namespace plimo {

RigaProRata::RigaProRata(QWidget* finestra)
    : casella(kit::Casella(finestra, QStringLiteral("Pro-rata:  %"), QStringLiteral("Check7"))),
      percentuale(new CampoNumero(finestra, 3)),
      riga(new QHBoxLayout) {
    percentuale->setObjectName(QStringLiteral("text900"));
    // A percentage: nothing above 100 can be typed.
    percentuale->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("100|[0-9]{0,2}")), percentuale));
    percentuale->setText(QStringLiteral("0"));
    riga->addWidget(casella);
    riga->addWidget(percentuale);
    riga->addStretch();
    kit::Abilita(percentuale, false);
    // The handler captures the field pointer and not `this`, so it keeps working if the
    // RigaProRata object goes away before its widgets.
    CampoNumero* p = percentuale;
    QObject::connect(casella, &QCheckBox::toggled, percentuale, [p](bool si) {
        kit::Abilita(p, si);
        if (!si) p->setText(QStringLiteral("0"));
    });
}

void RigaProRata::applica(OpzioniLiquidazione& o, const QCheckBox* casella, const CampoNumero* percentuale) {
    o.proRata = casella->isChecked();
    // The cap holds even for a value set by code, which the validator does not stop: 250 would
    // give 100.
    o.percentualeProRata = static_cast<double>(std::min<qint64>(percentuale->valore(), 100));
}

}  // namespace plimo
