// FOGLIO2 ("Impostazioni stampa"): the sheet's print header and footer, its orientation and its printed grid.
// The grid on screen is left as it is.
#pragma once

#include "spreadsheet/ui/foglio_dialogo.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace plimo {

class FoglioDati;

class FOGLIO2 : public DialogoFoglio {
    Q_OBJECT
public:
    FOGLIO2(FoglioDati& foglio, QWidget* parent = nullptr);
    QLineEdit* text1() const { return text1_; }
    QLineEdit* text2() const { return text2_; }
    QRadioButton* Option7() const { return option7_; }
    QRadioButton* Option8() const { return option8_; }
    QCheckBox* Check1() const { return check1_; }

protected:
    void conferma() override;
    void showEvent(QShowEvent* e) override;

private:
    FoglioDati& foglio_;
    QLineEdit* text1_;
    QLineEdit* text2_;
    QRadioButton* option7_;
    QRadioButton* option8_;
    QCheckBox* check1_;
};

}  // namespace plimo
