// BACK2, "Ripristino archivi": a backup zip written back into the data folder, keeping the company registry
// unless asked otherwise.
#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace plimo {

class BACK2 : public QDialog {
    Q_OBJECT
public:
    explicit BACK2(QWidget* parent = nullptr);

    QLineEdit* text1;
    QPushButton* command1;
    QCheckBox* Check1;
    QPushButton *command2, *Command3;
    QProgressBar* ProgressBar1;

    void esegui();
};

}  // namespace plimo
