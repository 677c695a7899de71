// DUPLICA, "Duplicazione azienda": a new company with the same archives, data and values, as the current
// company and working year.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace plimo {

class DUPLICA : public QDialog {
    Q_OBJECT
public:
    explicit DUPLICA(QWidget* parent = nullptr);

    QLabel* Label1;
    QLineEdit* text1;
    QPushButton *command1, *Command2;

    void esegui();
};

}  // namespace plimo
