// VMC, "Prima Nota": the journal lines of a date range, all of them or one kind of registration, one row per
// line with a blank row between registrations. A double click on a row opens the ledger card of its account.
#pragma once

#include <QWidget>
#include <array>

class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace plimo {

class CampoData;

class VMC : public QWidget {
    Q_OBJECT
public:
    explicit VMC(QWidget* parent = nullptr);

    // Fills the list from the two dates and the kind chosen.
    // false when a date is refused and the list stays as it was.
    bool CaricaPrimaNota();
    // The ledger card of the row's account; nothing for a blank row.
    void apriScheda(QTreeWidgetItem* riga);

private:
    void ImpostaColonnePrimaNota();

    CampoData* text1_;
    CampoData* text2_;
    std::array<QRadioButton*, 9> opzioni_{};  // Option1 ... Option9
    int filtroElencato_ = 0;                  // the option whose entries the list shows
    QTreeWidget* XPLV1_;
};

}  // namespace plimo
