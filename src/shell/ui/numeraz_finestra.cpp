#include "shell/ui/numeraz_finestra.h"

#include "archive/sessione.h"
#include "base/messaggio.h"
#include "common/report/documento_report.h"
#include "base/servizi.h"
#include "common/ui/antep.h"
#include "common/ui/campi/campo_numero.h"
#include "shell/ui/mdiform1.h"
#include "shell/ui/registro_finestre.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace plimo {

NUMERAZ::NUMERAZ(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("NUMERAZ"));
    setWindowTitle(QStringLiteral("Intestazione e numerazione fogli"));
    ApplicaSfondo(this);

    auto* modulo = new QFormLayout;
    const char* const etichette[] = {"1° riga", "2° riga", "3° riga", "4° riga"};
    for (int i = 0; i < 4; ++i) {
        righe_[i] = new QLineEdit(this);
        righe_[i]->setObjectName(QStringLiteral("text%1").arg(i + 1));
        righe_[i]->setMinimumWidth(420);
        auto* l = new QLabel(QString::fromUtf8(etichette[i]), this);
        l->setObjectName(QStringLiteral("Label1(%1)").arg(i));
        modulo->addRow(l, righe_[i]);
    }
    struct Numero {
        CampoNumero** campo;
        const char* nome;
        const char* etichetta;
    };
    const Numero numeri[] = {
        {&text10_, "text10", "Numero iniziale:"},
        {&text11_, "text11", "Numero finale:"},
        {&text20_, "text20", "Stampa numerazione alla colonna numero:"},
        {&text21_, "text21", "Salto righe prima della stampa della 1° riga:"},
    };
    int indice = 4;
    for (const Numero& n : numeri) {
        *n.campo = new CampoNumero(this, 6);
        (*n.campo)->setObjectName(QString::fromLatin1(n.nome));
        (*n.campo)->setMaximumWidth(90);
        auto* l = new QLabel(QString::fromUtf8(n.etichetta), this);
        l->setObjectName(QStringLiteral("Label1(%1)").arg(indice++));
        modulo->addRow(l, *n.campo);
    }
    check1_ = new QCheckBox(CaptionAnnoNumero(sessione().annoContabile), this);
    check1_->setObjectName(QStringLiteral("Check1"));
    modulo->addRow(check1_);

    auto* command1 = new QPushButton(QStringLiteral("OK"), this);
    command1->setObjectName(QStringLiteral("command1"));
    auto* command2 = new QPushButton(QStringLiteral("&Annulla"), this);
    command2->setObjectName(QStringLiteral("Command2"));
    connect(command1, &QPushButton::clicked, this, &NUMERAZ::stampa);
    connect(command2, &QPushButton::clicked, this, [this] { ChiudiFinestra(this); });
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch(1);
    pulsanti->addWidget(command1);
    pulsanti->addWidget(command2);
    auto* colonna = new QVBoxLayout(this);
    colonna->addLayout(modulo);
    colonna->addLayout(pulsanti);
}

DatiNumeraz NUMERAZ::dati() const {
    DatiNumeraz d;
    for (int i = 0; i < 4; ++i) d.righe[i] = righe_[i]->text();
    d.numeroIniziale = text10_->valore();
    d.numeroFinale = text11_->valore();
    d.colonna = text20_->valore();
    d.righeVuote = text21_->valore();
    d.conAnno = check1_->isChecked();
    return d;
}

void NUMERAZ::stampa() {
    const DatiNumeraz d = dati();
    const QString errore = ControllaNumeraz(d);
    if (!errore.isEmpty()) {
        servizi().beep();
        Messaggio(errore, 48, QString());
        return;
    }
    servizi().puntatoreAttesa(true);
    DocumentoReport doc;
    CompilaNumeraz(doc, d, sessione().annoContabile);
    servizi().puntatoreAttesa(false);
    ConcludiReport(doc, false);
}

}  // namespace plimo
