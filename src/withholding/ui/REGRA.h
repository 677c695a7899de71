// REGRA, "Registrazione ritenuta d'acconto": one withholding-tax entry of a supplier or an agent. The window
// works out the withholding from the amount subject and the rate, and the amount paid; a withholding typed by
// hand stays until one of the amounts or the rate changes. Each save writes one entry under the next number.
#pragma once

#include <QWidget>

class QLineEdit;

namespace plimo {

class CampoData;
class CampoImporto;
class CampoParte;

class REGRA : public QWidget {
    Q_OBJECT

public:
    explicit REGRA(QWidget* parent = nullptr);
    void registra();

private:
    void ricalcola();
    void fornitoreLasciato();

    CampoData* text1;
    CampoParte* text50;
    CampoImporto* text2;
    CampoImporto* text4;
    CampoImporto* text5;
    CampoImporto* text3;
    CampoImporto* text7;
    QLineEdit* text6;
    bool daRicalcolare_ = false;  // an amount or the rate changed since the last computation
};

}  // namespace plimo
