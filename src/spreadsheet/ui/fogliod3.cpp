/*
 * Builds a sort request from a key and two pairs of options and passes it to the sheet. The
 * direction has no argument of its own: it travels as the sign of the key. `elenca` fills the key
 * list with column or row numbers, according to the option clicked, and `conferma` reads the key
 * from the editable text, so a number that is not listed is accepted too.
 */
#include "spreadsheet/ui/fogliod3.h"

#include "common/foglio/foglio_dati.h"
#include "common/ui/kit/scelte.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace plimo {

fogliod3::fogliod3(FoglioDati& foglio, QWidget* parent) : DialogoFoglio(parent), foglio_(foglio) {
    setWindowTitle(QStringLiteral("Ordinamento"));
    auto* l = new QVBoxLayout(this);
    auto* riga = new QHBoxLayout;
    auto* label2 = new QLabel(QStringLiteral("Chiave"), this);
    label2->setObjectName(QStringLiteral("Label2"));
    combo1_ = new QComboBox(this);
    combo1_->setObjectName(QStringLiteral("combo1"));
    combo1_->setEditable(true);
    riga->addWidget(label2);
    riga->addWidget(combo1_);
    l->addLayout(riga);

    option1_ = kit::Opzione(this, QStringLiteral("Per riga"), QStringLiteral("Option1"));
    option2_ = kit::Opzione(this, QStringLiteral("Per colonna"), QStringLiteral("Option2"));
    option3_ = kit::Opzione(this, QStringLiteral("Crescente"), QStringLiteral("Option3"));
    option4_ = kit::Opzione(this, QStringLiteral("Decrescente"), QStringLiteral("Option4"));
    kit::Esclusive(this, {option1_, option2_});
    kit::Esclusive(this, {option3_, option4_});
    option1_->setChecked(true);
    option3_->setChecked(true);
    auto* opzioni = new QHBoxLayout;
    opzioni->addLayout(kit::Fila({option1_, option2_}));
    opzioni->addLayout(kit::Fila({option3_, option4_}));
    l->addLayout(opzioni);
    aggiungiPulsanti(l);

    elenca(1, foglio_.selezione().colonna2);
    // `clicked` answers the user only: checking a button from code leaves the list alone. A click
    // on the button already checked rebuilds the list as well and drops a typed key.
    connect(option1_, &QRadioButton::clicked, this, [this] {
        const Intervallo s = foglio_.selezione();
        elenca(s.colonna1, s.colonna2);
    });
    connect(option2_, &QRadioButton::clicked, this, [this] {
        const Intervallo s = foglio_.selezione();
        elenca(s.riga1, s.riga2);
    });
}

void fogliod3::elenca(int primo, int ultimo) {
    combo1_->clear();
    for (int i = primo; i <= ultimo; ++i) combo1_->addItem(QString::number(i));
    if (combo1_->count() > 0) combo1_->setCurrentIndex(0);
}

void fogliod3::conferma() {
    bool ok = false;
    const double valore = combo1_->currentText().trimmed().toDouble(&ok);
    // Text that is not a finite number becomes key 0; the rest is held to the 16-bit range and
    // rounded: 2.6 gives 3, 40000 gives 32767.
    int chiave = ok && std::isfinite(valore) ? int(std::lround(std::clamp(valore, -32768.0, 32767.0))) : 0;
    // Descending flips the sign: 4 becomes -4, while a typed -4 becomes 4.
    if (option4_->isChecked()) chiave = -chiave;
    const Intervallo s = foglio_.selezione();
    // A key outside the selection sorts nothing; the dialog closes all the same.
    foglio_.ordina(s.riga1, s.colonna1, s.riga2, s.colonna2, option1_->isChecked(), chiave);
    accept();
}

}  // namespace plimo
