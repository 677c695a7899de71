// fogliod3 ("Ordinamento"): sorts the selection by rows or by columns on a key (a sheet column number when
// sorting by rows, a sheet row number otherwise), ascending or descending.
#pragma once

#include "spreadsheet/ui/foglio_dialogo.h"

class QComboBox;
class QRadioButton;

namespace plimo {

class FoglioDati;

class fogliod3 : public DialogoFoglio {
    Q_OBJECT
public:
    fogliod3(FoglioDati& foglio, QWidget* parent = nullptr);
    QComboBox* combo1() const { return combo1_; }
    QRadioButton* Option1() const { return option1_; }
    QRadioButton* Option2() const { return option2_; }
    QRadioButton* Option4() const { return option4_; }

protected:
    void conferma() override;

private:
    void elenca(int primo, int ultimo);

    FoglioDati& foglio_;
    QComboBox* combo1_;
    QRadioButton* option1_;
    QRadioButton* option2_;
    QRadioButton* option3_;
    QRadioButton* option4_;
};

}  // namespace plimo
