// cancella, "Cancellazione archivi": one working year of another company deleted; with its last year the
// company's code is freed.
#pragma once

#include <QDialog>

class QComboBox;
class QPushButton;

namespace plimo {

class SceltaAziendaAnno;

class cancella : public QDialog {
    Q_OBJECT
public:
    explicit cancella(QWidget* parent = nullptr);

    QComboBox *Combo1, *Combo2;
    QPushButton *command1, *Command2;

    void esegui();

private:
    SceltaAziendaAnno* scelta_;
};

}  // namespace plimo
