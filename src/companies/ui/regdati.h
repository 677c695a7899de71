// REGDATI, "Variazione dati aziendali": the current company's name, address, town and VAT number. A child
// window of the main window; the company's code and password do not change.
#pragma once

#include <QWidget>

class QLineEdit;

namespace plimo {

class REGDATI : public QWidget {
    Q_OBJECT

public:
    explicit REGDATI(QWidget* parent = nullptr);

    void command1_Click();
    void Command2_Click();

private:
    void chiudi();

    QLineEdit* text1_ = nullptr;
    QLineEdit* text2_ = nullptr;
    QLineEdit* text3_ = nullptr;
    QLineEdit* text4_ = nullptr;
};

}  // namespace plimo
