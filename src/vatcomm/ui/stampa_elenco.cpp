/*
 * Puts a preview box and a print button in one row and sends the print to the preview or the
 * printer as the box says, while the base window drives the report and compila fills its pages.
 */
#include "vatcomm/ui/stampa_elenco.h"

#include "common/ui/kit/modulo.h"
#include "common/ui/kit/scelte.h"
#include "vatcomm/stampa_comunicazione.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>

namespace plimo {

StampaElenco::StampaElenco(std::function<QString()> percorso, QWidget* parent)
    : FinestraReport(parent), percorso_(std::move(percorso)) {
    setWindowTitle(QStringLiteral("Comunicazione Operazioni IVA Spesometro (del 2013)"));
    auto* riga = new QHBoxLayout(this);
    riga->setContentsMargins(0, 0, 0, 0);
    Check999 = kit::Casella(this, QStringLiteral("Anteprima di stampa "), QStringLiteral("Check999"));
    Check999->setChecked(true);
    XXButton = kit::Pulsante(this, QStringLiteral("Stampa"), QStringLiteral("XXButton"));
    connect(XXButton, &QPushButton::clicked, this, &StampaElenco::stampa);
    riga->addWidget(Check999);
    riga->addWidget(XXButton);
    riga->addStretch();
}

void StampaElenco::stampa() {
    (void)esegui(Check999->isChecked() ? Destinazione::Anteprima : Destinazione::Stampante);
}

EsitoReport StampaElenco::compila(DocumentoReport& doc, const ProgressoReport& progresso) {
    // The path is asked for at each run and not kept from the constructor, so a file generated
    // while the window is open is the one printed.
    return StampaComunicazione(percorso_(), doc, progresso);
}

}  // namespace plimo
