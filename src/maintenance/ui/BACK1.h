// BACK1, "Backup archivi": one company's year with its own archives, or every archive of the data folder, into
// a zip file in a folder the user chooses.
#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace plimo {

class SceltaAziendaAnno;

class BACK1 : public QDialog {
    Q_OBJECT
public:
    explicit BACK1(QWidget* parent = nullptr);

    QComboBox *Combo1, *combo2;
    QLineEdit *Dir1, *text1;
    QPushButton* Sfoglia;
    QCheckBox *Check3, *check2;
    QPushButton *command1, *Command2;
    QProgressBar* ProgressBar1;

    void esegui();

private:
    void proponiNome();

    SceltaAziendaAnno* scelta_;
};

}  // namespace plimo
