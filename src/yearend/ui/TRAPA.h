// TRAPA, "Trasferimento partite aperte": the previous year's open items into the working year, once.
#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

namespace plimo {

class TRAPA : public QDialog {
    Q_OBJECT
public:
    explicit TRAPA(QWidget* parent = nullptr);
    QLabel *Label1, *Label2, *Label3, *Label4;
    QProgressBar* ProgressBar1;
    QPushButton *command1, *Command2;
    void esegui();
};

}  // namespace plimo
