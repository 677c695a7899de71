// RICO, "Ricostruzione progressivi": rebuilds the progressive totals of the chart from the journal.
#pragma once

#include <QDialog>

class QProgressBar;
class QPushButton;

namespace plimo {

class RICO : public QDialog {
    Q_OBJECT
public:
    explicit RICO(QWidget* parent = nullptr);
    QProgressBar* ProgressBar1;
    QPushButton *command1, *Command2;
    void esegui();
};

}  // namespace plimo
