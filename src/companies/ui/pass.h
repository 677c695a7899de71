// PASS, "Password": the access password of the company just chosen. The right password lets the choice go on;
// the sixth wrong one in a row, or closing the window, ends the program.
#pragma once

#include "companies/password.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace plimo {

class PASS : public QDialog {
    Q_OBJECT

public:
    // `memorizzata`: the stored form of the company's password.
    explicit PASS(const QString& memorizzata, QWidget* parent = nullptr);

    void command1_Click();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void termina();

    ControlloPassword controllo_;
    QLineEdit* text1_ = nullptr;
    QPushButton* command1_ = nullptr;
    bool chiusaDalProgramma_ = false;
};

}  // namespace plimo
