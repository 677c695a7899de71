#include "spreadsheet/ui/fogliod3.h"

#include "common/foglio/foglio_dati.h"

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

    auto opzione = [this](const char* nome, const char* testo) {
        auto* o = new QRadioButton(QString::fromUtf8(testo), this);
        o->setObjectName(QString::fromLatin1(nome));
        return o;
    };
    option1_ = opzione("Option1", "Per riga");
    option2_ = opzione("Option2", "Per colonna");
    option3_ = opzione("Option3", "Crescente");
    option4_ = opzione("Option4", "Decrescente");
    auto* gruppo1 = new QButtonGroup(this);
    gruppo1->addButton(option1_);
    gruppo1->addButton(option2_);
    auto* gruppo2 = new QButtonGroup(this);
    gruppo2->addButton(option3_);
    gruppo2->addButton(option4_);
    option1_->setChecked(true);
    option3_->setChecked(true);
    auto* opzioni = new QHBoxLayout;
    auto* verso = new QVBoxLayout;
    verso->addWidget(option1_);
    verso->addWidget(option2_);
    auto* ordine = new QVBoxLayout;
    ordine->addWidget(option3_);
    ordine->addWidget(option4_);
    opzioni->addLayout(verso);
    opzioni->addLayout(ordine);
    l->addLayout(opzioni);
    aggiungiPulsanti(l);

    elenca(1, foglio_.selezione().colonna2);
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
    int chiave = ok && std::isfinite(valore) ? int(std::lround(std::clamp(valore, -32768.0, 32767.0))) : 0;
    if (option4_->isChecked()) chiave = -chiave;
    const Intervallo s = foglio_.selezione();
    // A key outside the selection sorts nothing; the dialog closes all the same.
    foglio_.ordina(s.riga1, s.colonna1, s.riga2, s.colonna2, option1_->isChecked(), chiave);
    accept();
}

}  // namespace plimo
