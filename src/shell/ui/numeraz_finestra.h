// The blank-sheet numbering window `NUMERAZ` ("Intestazione e numerazione fogli"): a heading of up to four
// lines, a range of sheet numbers, the column of the number and the empty lines above the heading; "OK"
// checks them and prints one page per number straight to the printer. It keeps nothing.
#pragma once

#include "shell/numeraz.h"

#include <QWidget>

class QCheckBox;
class QLineEdit;

namespace plimo {

class CampoNumero;

class NUMERAZ : public QWidget {
    Q_OBJECT

public:
    explicit NUMERAZ(QWidget* parent = nullptr);

    DatiNumeraz dati() const;
    // "OK": the checks, then the print.
    void stampa();

private:
    QLineEdit* righe_[4] = {};
    CampoNumero* text10_ = nullptr;
    CampoNumero* text11_ = nullptr;
    CampoNumero* text20_ = nullptr;
    CampoNumero* text21_ = nullptr;
    QCheckBox* check1_ = nullptr;
};

}  // namespace plimo
