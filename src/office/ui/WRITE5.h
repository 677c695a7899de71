// The choice of the circular letters ("Selezione"): the customers or the suppliers, all chosen at the start;
// "OK" prints the document once for each chosen account, in the order of the list (with no printer, each letter
// into a PDF file of its own, their name asked before the first letter); the progress box's "Annulla" stops
// between two letters.
#pragma once

#include <QDialog>

class QListWidget;
class QPushButton;
class QRadioButton;

namespace plimo {

class WRITE5 : public QDialog {
    Q_OBJECT

public:
    explicit WRITE5(QWidget* parent = nullptr);

    void ElencaClienti();
    void ElencaFornitori();
    void selezionaTutto();
    void conferma();

private:
    void elenca(QChar tipo);

    QRadioButton* option2_ = nullptr;
    QRadioButton* option12_ = nullptr;
    QListWidget* list1_ = nullptr;
    QPushButton* command6_ = nullptr;
};

}  // namespace plimo
