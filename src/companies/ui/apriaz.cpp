/*
 * Collects the data of a new company and its first accounting year and hands them to NuovaAzienda.
 * The constructor builds the window from the shared company fields plus a year field, which starts
 * at the current year. The year is guarded twice while it is edited: eventFilter refuses printable
 * keys that are not digits, and text5_LostFocus beeps at a year out of range and takes the focus
 * back. OK passes the five texts on as typed, and the outcome decides whether the window closes or
 * which field gets the focus.
 */
#include "companies/ui/apriaz.h"

#include "base/servizi.h"
#include "common/riportato.h"
#include "common/ui/campi/campo_data.h"
#include "common/ui/kit/modulo.h"
#include "common/ui/kit/tasti.h"
#include "companies/anni.h"
#include "companies/nuova_azienda.h"
#include "companies/ui/campi_azienda.h"

#include <QDate>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace plimo {

APRIAZ::APRIAZ(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("APRIAZ"));
    setWindowTitle(QStringLiteral("Apertura archivi nuova azienda"));
    setModal(true);
    auto* griglia = new QGridLayout(this);
    const CampiAzienda campi = AggiungiCampiAzienda(this, griglia);
    text1_ = campi.text1;
    text2_ = campi.text2;
    text3_ = campi.text3;
    text4_ = campi.text4;
    auto* label5 = new QLabel(QStringLiteral("Anno contabile:"), this);
    label5->setObjectName(QStringLiteral("Label5"));
    text5_ = new QLineEdit(this);
    text5_->setObjectName(QStringLiteral("text5"));
    text5_->setMaxLength(4);
    text5_->setMaximumWidth(60);
    // Row 4 is the first one free: AggiungiCampiAzienda fills rows 0 to 3.
    griglia->addWidget(label5, 4, 0);
    griglia->addWidget(text5_, 4, 1, Qt::AlignLeft);
    auto* command1 = new QPushButton(QStringLiteral("OK"), this);
    command1->setObjectName(QStringLiteral("command1"));
    auto* command2 = new QPushButton(QStringLiteral("&Annulla"), this);
    command2->setObjectName(QStringLiteral("Command2"));
    command2->setProperty(ProprietaSenzaControlli, true);  // leaves without using the entries
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    pulsanti->addWidget(command1);
    pulsanti->addWidget(command2);
    griglia->addLayout(pulsanti, 5, 0, 1, 2);
    connect(command1, &QPushButton::clicked, this, [this] { command1_Click(); });
    connect(command2, &QPushButton::clicked, this, &QDialog::reject);
    text5_->installEventFilter(this);  // the keys a year takes
    kit::AllUscita(text5_, [this] { text5_LostFocus(); });

    text5_->setText(QString::number(QDate::currentDate().year()));
    kit::SelezionaEntrando(text5_);  // the proposed year is replaced by typing
    text1_->setFocus();
}

void APRIAZ::text5_LostFocus() {
    const int anno = ValoreAnno(text5_->text());
    // A value of 0 passes here without a beep; a missing or unusable year is left to NuovaAzienda,
    // which can answer AnnoMancante or AnnoNonValido. Other values must lie from PrimoAnno to
    // UltimoAnno, both included.
    if (anno != 0 && (anno < PrimoAnno || anno > UltimoAnno || !AnnoDiQuattroCifre(text5_->text()))) {
        servizi().beep();
        text5_->setFocus();
    }
}

void APRIAZ::command1_Click() {
    const DatiNuovaAzienda dati{text1_->text(), text2_->text(), text3_->text(), text4_->text(), text5_->text()};
    const RisultatoNuovaAzienda nuova = NuovaAzienda(dati);
    (void)Riportato(nuova.errore);
    switch (nuova.esito) {
    case EsitoNuovaAzienda::Creata: accept(); break;
    case EsitoNuovaAzienda::AnnoMancante:
    case EsitoNuovaAzienda::AnnoNonValido: text5_->setFocus(); break;
    case EsitoNuovaAzienda::NomeMancante: text1_->setFocus(); break;
    default: break;  // the window stays open with what was typed
    }
}

bool APRIAZ::eventFilter(QObject* oggetto, QEvent* evento) {
    if (oggetto == text5_) {
        if (evento->type() == QEvent::KeyPress) {
            // Only digits reach the year; Backspace and the keys that type nothing pass.
            const QString testo = static_cast<QKeyEvent*>(evento)->text();
            const bool cifra = testo.size() == 1 && testo[0] >= u'0' && testo[0] <= u'9';
            // Backspace gives the control character U+0008, which is not printable, so it passes;
            // "a" is printable and no digit, so it is swallowed with a beep.
            if (!testo.isEmpty() && !cifra && testo[0].isPrint()) {
                servizi().beep();
                return true;
            }
        }
    }
    return QDialog::eventFilter(oggetto, evento);
}

}  // namespace plimo
