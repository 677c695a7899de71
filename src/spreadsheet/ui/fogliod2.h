// fogliod2 ("Formato numero"): the number format of the selection, chosen from a list or typed.
#pragma once

#include "spreadsheet/ui/foglio_dialogo.h"

class QLineEdit;
class QListWidget;

namespace plimo {

class FoglioDati;

class fogliod2 : public DialogoFoglio {
    Q_OBJECT
public:
    fogliod2(FoglioDati& foglio, QWidget* parent = nullptr);
    QListWidget* LIst1() const { return list1_; }
    QLineEdit* Text1() const { return text1_; }

protected:
    void conferma() override;

private:
    FoglioDati& foglio_;
    QListWidget* list1_;
    QLineEdit* text1_;
};

}  // namespace plimo
