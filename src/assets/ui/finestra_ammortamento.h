// The yearly depreciation run AMMBENE and its cancellation ANNAMM: one window, told apart by its kind.
#pragma once

#include <QWidget>

class QLineEdit;
class QListWidget;

namespace plimo {

class FinestraAmmortamento : public QWidget {
    Q_OBJECT
public:
    FinestraAmmortamento(bool annullamento, QWidget* parent = nullptr);

private:
    bool annoValido(int& anno);
    void visualizza();
    void registra();

    bool annullamento_;
    QLineEdit *text1, *text2, *text3;
    QListWidget* List1;
};

class AMMBENE : public FinestraAmmortamento {
    Q_OBJECT
public:
    explicit AMMBENE(QWidget* parent = nullptr) : FinestraAmmortamento(false, parent) {}
};

class ANNAMM : public FinestraAmmortamento {
    Q_OBJECT
public:
    explicit ANNAMM(QWidget* parent = nullptr) : FinestraAmmortamento(true, parent) {}
};

}  // namespace plimo
