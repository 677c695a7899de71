// RMIVA, "Registrazione manuale nel registro iva": one row written by hand into the purchase, sales or receipts
// register, a deferred sales row with its open item; the window stays open for the next row.
#pragma once

#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace plimo {

class CampoConto;
class CampoData;
class CampoImporto;
class CampoNumero;
class CampoRegistro;

class RMIVA : public QWidget {
    Q_OBJECT
public:
    explicit RMIVA(QWidget* parent = nullptr);
    void registra();

private:
    void sceltoRegistro();

    QRadioButton* Option1;
    QRadioButton* Option2;
    QRadioButton* Option3;
    CampoRegistro* text1;
    CampoNumero* text2;
    QLineEdit* text2F;
    CampoData* text3;
    QLabel* Label4;
    CampoNumero* text4;
    QLabel* Label5;
    CampoConto* text5;
    CampoImporto* text6;
    QLineEdit* text7;
    CampoImporto* Text8;
    CampoData* text9;
    QCheckBox* Check1;
};

}  // namespace plimo
