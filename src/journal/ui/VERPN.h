// VERPN, "Verifica prima nota": checks, day by day, that the journal's debits equal its credits, and names
// every day that does not balance.
#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

namespace plimo {

class VERPN : public QWidget {
    Q_OBJECT
public:
    explicit VERPN(QWidget* parent = nullptr);
    // Runs the check, tells its outcome and closes the window.
    void verifica();

    QProgressBar* ProgressBar1;
    QLabel* Label1;  // the date of the line being read
    QPushButton *command1, *Command2;
};

}  // namespace plimo
