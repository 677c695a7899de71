// APANNO, "Apertura archivi nuovo anno": makes the archives of the next year of the current company.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace plimo {

class APANNO : public QDialog {
    Q_OBJECT
public:
    explicit APANNO(QWidget* parent = nullptr);
    QLabel* Label1;
    QPushButton *command1, *Command2;
    void esegui();
};

}  // namespace plimo
