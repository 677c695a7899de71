// The parametric print of customers (sps) and suppliers (spsforn): one window set up by the kind of party.
// The ticked columns go to the printer, the preview or the spreadsheet.
#pragma once

#include "common/ui/finestra_report.h"
#include "parties/stampa_parti.h"

#include <array>
#include <vector>

class QCheckBox;
class QLabel;
class QPushButton;

namespace plimo {

class StampaParametrica : public FinestraReport {
    Q_OBJECT
public:
    StampaParametrica(const TipoParte& tipo, QWidget* parent = nullptr);

    std::array<QCheckBox*, NumeroColonne> Check2{};  // in the order of the columns on a line
    QCheckBox *Check4, *Check1, *Check3;
    QLabel* Label13;
    QPushButton *command1, *Command2;

    void CalcolaLarghezza();
    void stampa();

protected:
    EsitoReport compila(DocumentoReport& doc, const ProgressoReport& progresso) override;
    void scriviFoglio(FoglioDati& foglio) override;

private:
    SceltaColonne scelta() const;

    const TipoParte& tipo_;
    int larghezza_ = 0;
    std::vector<ParteStampata> parti_;  // what the last compile read
};

struct sps : StampaParametrica {
    explicit sps(QWidget* p = nullptr) : StampaParametrica(Clienti(), p) {}
};
struct spsforn : StampaParametrica {
    explicit spsforn(QWidget* p = nullptr) : StampaParametrica(Fornitori(), p) {}
};

}  // namespace plimo
