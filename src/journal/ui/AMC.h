// AMC, "Revisione prima nota": the one door to changing or removing a registration already in the journal.
// It lists the journal lines of a date range of the working year, grouped by registration and optionally of
// one kind; "&Varia" opens the revision window of the chosen registration's kind (a modal dialog on that
// registration, after which the list is rebuilt), or, for the kinds that have none, asks and cancels the
// registration in place and closes.
#pragma once

#include <QDialog>
#include <array>

class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace plimo {

class CampoData;

class AMC : public QDialog {
    Q_OBJECT

public:
    explicit AMC(QWidget* parent = nullptr);

    // Fills the list from the dates and the filter on the screen (after their checks); false when a date is
    // refused and the list stays as it was.
    bool CaricaElencoRegistrazioni();
    // "&Varia": the chosen registration revised or cancelled.
    void varia();

private:
    QString filtro() const;

    CampoData* text1_ = nullptr;
    CampoData* text2_ = nullptr;
    QListWidget* List1_ = nullptr;
    std::array<QRadioButton*, 9> opzioni_{};
    int filtroElencato_ = 0;  // the option whose registrations the list shows
    QPushButton* command2_ = nullptr;
    QPushButton* Command1_ = nullptr;
};

}  // namespace plimo
