// copiapc, "Copia archivi": the current company's chart of accounts, with or without its customers and
// suppliers, into a working year of another company, and its balance-sheet schemas.
#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;
class QPushButton;

namespace plimo {

class SceltaAziendaAnno;

class copiapc : public QWidget {
    Q_OBJECT
public:
    explicit copiapc(QWidget* parent = nullptr);

    QComboBox *Combo1, *Combo2;
    QCheckBox *Check4, *Check1, *Check2, *Check9;
    QPushButton *command1, *Command2;

    void esegui();

private:
    SceltaAziendaAnno* scelta_;
};

}  // namespace plimo
