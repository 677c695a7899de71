// PROGRES, "Progressivi contabili": the protocol and receipts counters of the nine VAT registers, editable
// after "&Variazione", beside the months of the registers' last final prints and the journal's last final
// date. "OK" writes only the counters changed, asking before one goes down.
#pragma once

#include "reports/contatori/progressivi_contabili.h"

#include <QWidget>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace plimo {

class PROGRES : public QWidget {
    Q_OBJECT
public:
    explicit PROGRES(QWidget* parent = nullptr);

    void Variazione();
    // Saves the changes (when editing) and closes; a failed save keeps the window open.
    void Conferma();

private:
    void modificabili(bool si);

    ProgressiviContabili letti_;
    std::array<QLineEdit*, 9> nprot_{};
    std::array<QLineEdit*, 9> Ncorr_{};
    QPushButton* Command1_ = nullptr;
};

}  // namespace plimo
