// ANNRIVA, "Annullamento registrazione nel registro iva": removes the rows of one registration from a VAT
// register (and, for a sales invoice, its deferred-VAT items) after a question; the journal stays.
#pragma once

#include <QWidget>

class QLabel;
class QRadioButton;

namespace plimo {

class CampoData;
class CampoNumero;
class CampoRegistro;

class ANNRIVA : public QWidget {
    Q_OBJECT
public:
    explicit ANNRIVA(QWidget* parent = nullptr);
    void elimina();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void sceltoRegistro();

    QRadioButton* Option1;
    QRadioButton* Option2;
    QRadioButton* Option3;
    CampoRegistro* text1;
    QLabel* Label2;
    CampoNumero* text2;
    QLabel* Label3;
    CampoData* text3;
    bool avvisato_ = false;
};

}  // namespace plimo
