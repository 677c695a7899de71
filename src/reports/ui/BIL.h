// BIL, "Stampa Bilancio": the standard balance sheet of the working year, from the balances of the chart or
// from the journal of a period, to the preview, the printer or the spreadsheet.
#pragma once

#include "common/ui/finestra_report.h"
#include "reports/balance/prospetto_bilancio.h"

class QCheckBox;
class QPushButton;
class QRadioButton;

namespace plimo {

class CampoData;
class CampoNumero;

class BIL : public FinestraReport {
    Q_OBJECT
public:
    explicit BIL(QWidget* parent = nullptr);

    QRadioButton *Option1, *Option2;
    CampoData *text1, *text2, *text3;
    QCheckBox *Check3, *Check4, *Check5, *Check2, *Check30;
    CampoNumero* text10;
    QPushButton *command1, *Command2;

    // The OK command: the checks, then the print or the sheet.
    void ok();

protected:
    EsitoReport compila(DocumentoReport& doc, const ProgressoReport& progresso) override;
    void scriviFoglio(FoglioDati& foglio) override;
    void compilato() override;

private:
    void numerazione(bool attiva);

    BilancioCompilato bilancio_;
    bool foglio_ = false;
};

// Tells the user once about the journal's lines on accounts missing from the chart.
void AvvisaContiInesistenti(const QStringList& conti, const QString& titolo);

}  // namespace plimo
