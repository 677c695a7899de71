#include "maintenance/ui/scelta_azienda_anno.h"

#include "archive/sessione.h"
#include "maintenance/archivi_sessione.h"
#include "startup/anni.h"
#include "startup/scelta_azienda.h"

#include <QComboBox>

namespace plimo {

SceltaAziendaAnno::SceltaAziendaAnno(QComboBox* aziende, QComboBox* anni, QObject* parent)
    : QObject(parent), aziende_(aziende), anni_(anni) {
    aziende_->setEditable(false);
    anni_->setEditable(false);
    for (const AziendaRegistro& a : AziendeRegistro()) aziende_->addItem(a.ragioneSociale, a.codice);
    const Sessione& s = sessione();
    aziende_->setCurrentIndex(aziende_->findData(s.codiceAzienda));
    scegliAzienda();
    if (const int i = anni_->findText(s.annoContabile); i >= 0) anni_->setCurrentIndex(i);
    connect(aziende_, &QComboBox::currentIndexChanged, this, [this] {
        scegliAzienda();
        emit cambiata();
    });
    connect(anni_, &QComboBox::currentIndexChanged, this, &SceltaAziendaAnno::cambiata);
}

SceltaAziendaAnno::~SceltaAziendaAnno() { RileggiAziendaCorrente(); }

QString SceltaAziendaAnno::ragioneSociale() const { return aziende_->currentText(); }
QString SceltaAziendaAnno::codice() const { return aziende_->currentData().toString(); }
QString SceltaAziendaAnno::anno() const { return anni_->currentText(); }

void SceltaAziendaAnno::scegliAzienda() {
    const QSignalBlocker blocco(anni_);
    anni_->clear();
    if (codice().isEmpty()) return;
    anni_->addItems(AnniAzienda(codice()));
    anni_->setCurrentIndex(anni_->findText(AnnoInCorso()));
    RileggiAziendaCorrente();
}

}  // namespace plimo
