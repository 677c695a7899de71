// VARRIFP, "Variazione riferimento partita": the journal lines of a customer, supplier or agent grouped by
// open-item reference; the selected lines regrouped under the reference of the first of them, or taken out of
// the open items.
#pragma once

#include <QWidget>

class QListWidget;
class QPushButton;

namespace plimo {

class CampoConto;

class VARRIFP : public QWidget {
    Q_OBJECT
public:
    explicit VARRIFP(QWidget* parent = nullptr);
    // Finds the party of the field and lists its lines (a beep and the focus back when there is none).
    void riempi();
    void raggruppa();
    void eliminaRiferimenti();

    CampoConto* Text1;
    QListWidget* List1;
    QPushButton *command1, *Command3, *Command2;

private:
    void mostra();
    QStringList righeScelte() const;

    QString conto_;  // the party whose lines are listed
};

}  // namespace plimo
