// LIQIVA2: the annual VAT settlement with deferred VAT of the working year. The user picks the company
// heading, the preview, the rounding to whole euro, the descriptions of the codes and the pro-rata; "OK"
// prints the three pages, which store nothing.
#pragma once

#include "common/ui/finestra_report.h"
#include "vat/liquidazione/liquidazione_iva.h"
#include "vat/registri/registro_iva.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace plimo {

class CampoNumero;

class LIQIVA2 : public FinestraReport {
    Q_OBJECT
public:
    explicit LIQIVA2(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QCheckBox *Check3 = nullptr, *Check1 = nullptr, *Check6 = nullptr, *Check20 = nullptr, *Check7 = nullptr;
    CampoNumero* text900 = nullptr;
    QPushButton *command1 = nullptr, *Command2 = nullptr;

    OpzioniLiquidazione opzioni() const;
    void liquida();

protected:
    EsitoReport compila(DocumentoReport& doc, const ProgressoReport& progresso) override;
    void compilato() override;

private:

    OpzioniLiquidazione inCorso_;
    FigureLiquidazione figure_;
    AvvisiRegistro avvisi_;
};

}  // namespace plimo
