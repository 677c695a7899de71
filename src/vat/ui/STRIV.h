// The print windows of the VAT registers: STRIV (sales), STRIA (purchases) and STRIC (receipts), one window
// made three ways. The user picks the register, the month and the page options; "OK" prints, and a final print
// of the sales or purchase register stores its month once the user confirms that the print came out.
#pragma once

#include "common/ui/finestra_report.h"
#include "vat/registri/registro_iva.h"

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace plimo {

class CampoNumero;

class FinestraRegistroIva : public FinestraReport {
    Q_OBJECT
public:
    FinestraRegistroIva(TipoRegistro tipo, QWidget* parent = nullptr);

    QLineEdit* Text1 = nullptr;
    QLabel* Label2 = nullptr;  // the last month printed for good (sales and purchases)
    std::array<QRadioButton*, 12> mese{};
    QLineEdit* text50 = nullptr;
    CampoNumero *text40 = nullptr, *text10 = nullptr;
    QCheckBox *Check4 = nullptr, *Check5 = nullptr, *Check2 = nullptr, *intestazione = nullptr,
              *definitiva = nullptr, *Check9 = nullptr;
    QPushButton *command1 = nullptr, *Command2 = nullptr;

    // The options of the window as the print takes them.
    OpzioniRegistroIva opzioni() const;
    // "OK": checks, prints, and for a final print asks and stores the month.
    void stampa();
    // The month chosen, 1 to 12 (0 none).
    int meseScelto() const;

protected:
    EsitoReport compila(DocumentoReport& doc, const ProgressoReport& progresso) override;
    void compilato() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void componiTitolo();
    void leggiUltimoMese(bool apertura);
    void esciRegistro();

    TipoRegistro tipo_;
    OpzioniRegistroIva inStampa_;
    AvvisiRegistro avvisi_;
};

class STRIV : public FinestraRegistroIva {
    Q_OBJECT
public:
    explicit STRIV(QWidget* parent = nullptr) : FinestraRegistroIva(TipoRegistro::Vendite, parent) {}
};

class STRIA : public FinestraRegistroIva {
    Q_OBJECT
public:
    explicit STRIA(QWidget* parent = nullptr) : FinestraRegistroIva(TipoRegistro::Acquisti, parent) {}
};

class STRIC : public FinestraRegistroIva {
    Q_OBJECT
public:
    explicit STRIC(QWidget* parent = nullptr) : FinestraRegistroIva(TipoRegistro::Corrispettivi, parent) {}
};

}  // namespace plimo
