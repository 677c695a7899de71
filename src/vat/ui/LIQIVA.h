// The VAT settlement windows: LIQIVA (a month or a quarter, final store) and LIQIVA1 (the working year without
// deferred VAT), one window made two ways. "OK" compiles and prints the settlement; a final periodic run then
// stores its outcome for the next period.
#pragma once

#include "common/ui/finestra_report.h"
#include "vat/liquidazione/liquidazione_iva.h"

#include <array>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace plimo {

class CampoImporto;
class CampoNumero;

class FinestraLiquidazioneIva : public FinestraReport {
    Q_OBJECT
public:
    explicit FinestraLiquidazioneIva(bool annuale, QWidget* parent = nullptr);

    QRadioButton *Option1 = nullptr, *Option2 = nullptr;
    std::array<QRadioButton*, 12> mese{};
    std::array<QRadioButton*, 4> trim{};
    QCheckBox *definitiva = nullptr, *ventilazione = nullptr, *anteprima = nullptr, *intestazione = nullptr,
              *Check5 = nullptr, *Check6 = nullptr, *Check7 = nullptr, *Check20 = nullptr;
    CampoImporto *text3 = nullptr, *text600 = nullptr;
    CampoNumero *text40 = nullptr, *text900 = nullptr;
    std::array<QLineEdit*, 5> esclusi{};  // Text4 .. Text8
    QLineEdit *Text1 = nullptr, *Text2 = nullptr;
    QPushButton *command1 = nullptr, *Command2 = nullptr;

    // The options typed; nullopt when an amount field holds no amount (refused there).
    std::optional<OpzioniLiquidazione> opzioni() const;
    void liquida();

protected:
    EsitoReport compila(DocumentoReport& doc, const ProgressoReport& progresso) override;
    void compilato() override;

private:
    bool annuale_;
    QWidget* campiVentilazione_ = nullptr;
    OpzioniLiquidazione inCorso_;
    FigureLiquidazione figure_;
    AvvisiRegistro avvisi_;
};

class LIQIVA : public FinestraLiquidazioneIva {
    Q_OBJECT
public:
    explicit LIQIVA(QWidget* parent = nullptr) : FinestraLiquidazioneIva(false, parent) {}
};

class LIQIVA1 : public FinestraLiquidazioneIva {
    Q_OBJECT
public:
    explicit LIQIVA1(QWidget* parent = nullptr) : FinestraLiquidazioneIva(true, parent) {}
};

}  // namespace plimo
