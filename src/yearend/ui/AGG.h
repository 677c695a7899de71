// AGG, "Aggiornamento saldi iniziali": the opening balances of the working year from the previous year's final
// balances.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace plimo {

class AGG : public QDialog {
    Q_OBJECT
public:
    explicit AGG(QWidget* parent = nullptr);
    QLabel *Label1, *Label2, *Label3, *Label4;
    QPushButton *command1, *Command2;
    void esegui();
};

}  // namespace plimo
