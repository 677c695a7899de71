// The two windows that change one element of the VAT balances record by hand: REGCRED, "Registrazione
// credito Iva anno precedente" (the prior-year credit), and varsi, "Variazione saldo liquidazione iva" (the
// balance left by a month or a quarter, after a question). Each shows the stored amount of its element before
// the change and writes only that element.
#pragma once

#include <QDialog>
#include <QWidget>

class QPushButton;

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
    void mostraSaldo();

    SceltaPeriodo* periodo_;
    CampoImporto* TEXT1;
    QPushButton* ok_;
};

}  // namespace plimo
