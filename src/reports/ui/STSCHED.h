// STSCHED, "Stampa scheda contabile": the ledger card of one account, or of every sub-account, customer or
// supplier (agents included), for a date range, to the printer or to the preview.
#pragma once

#include "common/ui/finestra_report.h"
#include "reports/schede/stampa_scheda.h"

class QCheckBox;
class QRadioButton;

namespace plimo {

class CampoConto;
class CampoData;

class STSCHED : public FinestraReport {
    Q_OBJECT
public:
    explicit STSCHED(QWidget* parent = nullptr);

    // Checks the options and prints (or shows the preview).
    void stampa();

protected:
    EsitoReport compila(DocumentoReport& doc, const ProgressoReport& progresso) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    bool controllaConto();
    void sceltaCambiata();

    CampoConto* text1_ = nullptr;
    CampoData* text2_ = nullptr;
    CampoData* text3_ = nullptr;
    QRadioButton* opzioni_[4] = {};  // Option1 ... Option4
    QCheckBox* Check1_ = nullptr;
    QCheckBox* check3_ = nullptr;
    QCheckBox* Check2_ = nullptr;
    OpzioniStampaScheda opzioni;     // of the print under way
};

}  // namespace plimo
