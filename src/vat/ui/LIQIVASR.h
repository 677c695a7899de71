// LIQIVASR: the VAT settlement of one register for a month or a quarter. The user picks the period, the
// register (1 to 9), the heading lines, the pro-rata and two note lines; "OK" prints the settlement, which
// stores nothing.
#pragma once

#include "common/ui/finestra_report.h"
#include "vat/liquidazione/liquidazione_iva.h"
#include "vat/registri/registro_iva.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace plimo {

class CampoNumero;
class SceltaPeriodo;

class LIQIVASR : public FinestraReport {
    Q_OBJECT
public:
    explicit LIQIVASR(QWidget* parent = nullptr);

    SceltaPeriodo* periodo = nullptr;
    QLineEdit *Text3 = nullptr, *Text1 = nullptr, *Text2 = nullptr;
    CampoNumero *text40 = nullptr, *text900 = nullptr;
    QCheckBox *Check1 = nullptr, *Check2 = nullptr, *Check7 = nullptr;
    QPushButton *command1 = nullptr, *Command2 = nullptr;

    OpzioniLiquidazione opzioni() const;
    // "OK": the register check, then the print.
    void liquida();

protected:
    EsitoReport compila(DocumentoReport& doc, const ProgressoReport& progresso) override;
    void compilato() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:

    OpzioniLiquidazione inCorso_;
    FigureLiquidazione figure_;
    AvvisiRegistro avvisi_;
};

}  // namespace plimo
