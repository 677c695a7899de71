// fogliod1: the height of the selection's rows ("Altezza riga", `tipoDimensione` 1) or the width of its columns
// ("Larghezza colonna", `tipoDimensione` 2), in the sheet's own units (twips; 1/256 of a character).
#pragma once

#include "spreadsheet/ui/foglio_dialogo.h"

class QLabel;
class QLineEdit;

namespace plimo {

class FoglioDati;

class fogliod1 : public DialogoFoglio {
    Q_OBJECT
public:
    fogliod1(int tipoDimensione, FoglioDati& foglio, QWidget* parent = nullptr);
    QLineEdit* text1() const { return text1_; }

protected:
    void conferma() override;

private:
    int tipo_;
    FoglioDati& foglio_;
    QLabel* label1_;
    QLineEdit* text1_;
};

}  // namespace plimo
