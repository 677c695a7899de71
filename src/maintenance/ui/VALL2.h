// VALL2, "Ricostruzione indici archivi": the index rebuild of the current company's, its year's and the
// installation's archives, with one result line per archive.
#pragma once

#include <QDialog>

class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace plimo {

class VALL2 : public QDialog {
    Q_OBJECT
public:
    explicit VALL2(QWidget* parent = nullptr);

    QLabel* Label2;
    QListWidget* List1;
    QProgressBar* ProgressBar1;
    QPushButton *command1, *Command2;

    void esegui();
};

}  // namespace plimo
