/*
 * Lets the user pick a month or a quarter and turns the choice into a PeriodoIva. Three
 * independent sets of radio buttons hold the regime, the month and the quarter, so a month and a
 * quarter are both selected at any time and the regime decides which one periodo reads. A click in
 * any set emits cambiato, which lets the owning window drop results of the earlier choice.
 */
#include "vat/ui/scelta_periodo.h"

#include "common/date.h"
#include "common/ui/kit/scelte.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace plimo {

namespace {
const char* const NomiMesi[] = {"Gennaio", "Febbraio", "Marzo",     "Aprile",  "Maggio",   "Giugno",
                                "Luglio",  "Agosto",   "Settembre", "Ottobre", "Novembre", "Dicembre"};
}  // namespace

SceltaPeriodo::SceltaPeriodo(QWidget* parent, NomiTrimestri nomi) : QWidget(parent) {
    Option1 = kit::Opzione(this, QStringLiteral("Mensile"), QStringLiteral("Option1"));
    Option2 = kit::Opzione(this, QStringLiteral("Trimestrale"), QStringLiteral("Option2"));
    for (int m = 0; m < 12; ++m)
        mese[m] = kit::Opzione(this, QString::fromUtf8(NomiMesi[m]), QStringLiteral("mese%1").arg(m + 1));
    const QString grado = nomi == NomiTrimestri::Ordinali ? QStringLiteral("°") : QString();
    for (int t = 0; t < 4; ++t)
        trim[t] = kit::Opzione(this, QString::number(t + 1) + grado, QStringLiteral("trim%1").arg(t + 1));
    // All the buttons share one parent, where Qt would by default allow a single checked one among
    // them; separate groups keep the three choices apart.
    QButtonGroup* regimi = kit::Esclusive(this, {Option1, Option2});
    QButtonGroup* mesi = kit::Esclusive(this, mese);
    QButtonGroup* trimestri = kit::Esclusive(this, trim);

    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    QBoxLayout* boxRegime = kit::Fila({Option1, Option2});
    boxRegime->addStretch();
    auto* boxMesi = new QGridLayout;
    // Two columns of six, filled downwards: Agosto, index 7, lands in row 1 of column 1.
    for (int m = 0; m < 12; ++m) boxMesi->addWidget(mese[m], m % 6, m / 6);
    QBoxLayout* boxTrim = kit::Fila(trim);
    boxTrim->addStretch();
    l->addLayout(boxRegime);
    l->addLayout(boxMesi);
    l->addLayout(boxTrim);

    const int oggi = DataOdierna().mese();
    Option1->setChecked(true);
    // Months and quarters count from 1 and the arrays from 0, hence the -1.
    mese[oggi - 1]->setChecked(true);
    trim[TrimestreDiMese(oggi) - 1]->setChecked(true);
    for (auto* g : {regimi, mesi, trimestri}) connect(g, &QButtonGroup::buttonClicked, this, &SceltaPeriodo::cambiato);
}

PeriodoIva SceltaPeriodo::periodo() const {
    PeriodoIva p;
    p.trimestrale = Option2->isChecked();
    // Turns the index back into a number from 1: Marzo, index 2, gives 3. A negative index is
    // raised to 0 and so gives period 1.
    p.numero = std::max(0, p.trimestrale ? kit::Scelta(trim) : kit::Scelta(mese)) + 1;
    return p;
}

}  // namespace plimo
