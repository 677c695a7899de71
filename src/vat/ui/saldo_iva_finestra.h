// The two windows that change one element of the VAT balances record by hand: REGCRED, "Registrazione
// credito Iva anno precedente" (the prior-year credit), and varsi, "Variazione saldo liquidazione iva" (the
// balance left by a month or a quarter, after a question). Each writes only its element; REGCRED shows the stored
// credit before the change, wholly selected whenever its field is entered, varsi opens with its amount empty.
#pragma once

#include <QDialog>
#include <QWidget>

namespace plimo {

class CampoImporto;
class SceltaPeriodo;

class REGCRED : public QWidget {
    Q_OBJECT
public:
    explicit REGCRED(QWidget* parent = nullptr);
    void registra();

private:
    CampoImporto* text1;
};

class varsi : public QDialog {
    Q_OBJECT
public:
    explicit varsi(QWidget* parent = nullptr);
    void registra();

private:
    SceltaPeriodo* periodo_;
    CampoImporto* TEXT1;
};

}  // namespace plimo
