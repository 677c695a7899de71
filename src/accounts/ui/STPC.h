// STPC, "Stampa Piano dei Conti": the chart with its four totals, alphabetically or by mastro, to the printer
// or to the preview.
#pragma once

#include "accounts/stampa_piano_conti.h"
#include "common/ui/finestra_report.h"

class QCheckBox;
class QRadioButton;
class QPushButton;

namespace plimo {

class STPC : public FinestraReport {
    Q_OBJECT
public:
    explicit STPC(QWidget* parent = nullptr);
    QRadioButton *Option1, *Option2;
    QCheckBox *Check1, *Check2, *Check3;
    QPushButton *command1, *Command2;

    // The options chosen, for the date of printing and the current company.
    OpzioniStampaPianoConti opzioni() const;
    void stampa();

protected:
    EsitoReport compila(DocumentoReport& doc, const ProgressoReport& progresso) override;
};

}  // namespace plimo
