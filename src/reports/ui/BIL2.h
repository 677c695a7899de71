// BIL2, "Bilancio  previsionale": the balance sheet of the working year up to a date, from the journal, in the
// spreadsheet with the budget of one month and the difference beside every account.
#pragma once

#include "common/ui/finestra_report.h"
#include "reports/balance/prospetto_bilancio.h"

class QComboBox;
class QPushButton;

namespace plimo {

class CampoData;

class BIL2 : public FinestraReport {
    Q_OBJECT
public:
    explicit BIL2(QWidget* parent = nullptr);

    QComboBox* Combo1;  // the month: one of the twelve items "1" to "12"
    CampoData* text2;   // the last registration date taken
    QPushButton *command1, *Command2;

    void ok();

protected:
    EsitoReport compila(DocumentoReport& doc, const ProgressoReport& progresso) override;
    void scriviFoglio(FoglioDati& foglio) override;
    void compilato() override;

private:
    BilancioCompilato bilancio_;
};

}  // namespace plimo
