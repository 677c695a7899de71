/*
 * Keeps a company combo box and a year combo box in step for the window that owns them. Each
 * company entry carries its code as item data, and `scegliAzienda` refills the years from that
 * code. The connections are made last, so the first filling emits no `cambiata`.
 */
#include "maintenance/ui/scelta_azienda_anno.h"

#include "base/dati_sessione.h"
#include "common/riportato.h"
#include "maintenance/archivi_sessione.h"
#include "companies/anni.h"
#include "companies/scelta_azienda.h"

#include <QComboBox>

namespace plimo {

SceltaAziendaAnno::SceltaAziendaAnno(QComboBox* aziende, QComboBox* anni, QObject* parent)
    : SceltaAziendaAnno(aziende, anni, parent, Opzioni{}) {}

SceltaAziendaAnno::SceltaAziendaAnno(QComboBox* aziende, QComboBox* anni, QObject* parent, Opzioni opzioni)
    : QObject(parent), aziende_(aziende), anni_(anni), opzioni_(opzioni) {
    aziende_->setEditable(false);
    anni_->setEditable(false);
    const DatiSessione& s = datiSessione();
    std::vector<AziendaRegistro> registro;
    (void)Riportato(AziendeRegistro(registro));  // the companies read before a failure are offered all the same
    for (const AziendaRegistro& a : registro)
        if (opzioni_.conAziendaCorrente || a.codice.compare(s.codiceAzienda, Qt::CaseInsensitive) != 0)
            aziende_->addItem(a.ragioneSociale, a.codice);
    // Qt selects the first entry added to an empty combo box. When the current company is not
    // listed, `findData` gives -1 and this clears that selection.
    aziende_->setCurrentIndex(aziende_->findData(s.codiceAzienda));
    scegliAzienda();
    // The working year replaces the one `scegliAzienda` chose only when it is in the list.
    if (const int i = anni_->findText(s.annoContabile); i >= 0) anni_->setCurrentIndex(i);
    connect(aziende_, &QComboBox::currentIndexChanged, this, [this] {
        scegliAzienda();
        emit cambiata();
    });
    connect(anni_, &QComboBox::currentIndexChanged, this, &SceltaAziendaAnno::cambiata);
}

SceltaAziendaAnno::~SceltaAziendaAnno() { (void)Riportato(RileggiAziendaCorrente()); }

QString SceltaAziendaAnno::ragioneSociale() const { return aziende_->currentText(); }
QString SceltaAziendaAnno::codice() const { return aziende_->currentData().toString(); }
QString SceltaAziendaAnno::anno() const { return anni_->currentText(); }

void SceltaAziendaAnno::scegliAzienda() {
    // Clearing and refilling would each signal a change of year. With the signals blocked, one
    // change of company gives a single `cambiata`, emitted by the handler after the years are
    // ready.
    const QSignalBlocker blocco(anni_);
    anni_->clear();
    if (codice().isEmpty()) return;
    anni_->addItems(AnniAzienda(codice()));
    // `findText` gives -1 when the company lacks that year, which leaves no year selected.
    anni_->setCurrentIndex(opzioni_.annoInCorso ? anni_->findText(AnnoInCorso()) : -1);
    (void)Riportato(RileggiAziendaCorrente());
}

}  // namespace plimo
