// vec, "Estratto Conto": the statement of a customer, supplier or agent typed by its description, only the
// open items or every item, with the account's stored final balance. A double click on an invoice row opens
// the image of the document.
#pragma once

#include <QWidget>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QRadioButton;

namespace plimo {

class CampoConto;

class vec : public QWidget {
    Q_OBJECT
public:
    explicit vec(QWidget* parent = nullptr);

    // Fills the statement for the party typed and the option chosen.
    void CaricaEstrattoConto();
    void MostraImmagine(QListWidgetItem* riga);

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    // What an entry into the party field resets.
    void entraNellaParte();

    CampoConto* text1_ = nullptr;
    QRadioButton* Option1_ = nullptr;
    QRadioButton* Option2_ = nullptr;
    QListWidget* List1_ = nullptr;
    QLabel* Label5_ = nullptr;
    bool ritornoRicerca_ = false;  // a search has filled the field since the window opened
};

}  // namespace plimo
