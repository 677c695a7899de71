// SUGGER6, "Informazioni upgrade": the note on the functions of this release, shown at the company choice
// until "Non mostrare più in futuro" is ticked and confirmed with OK.
#pragma once

#include <QDialog>

class QCheckBox;

namespace plimo {

class SUGGER6 : public QDialog {
    Q_OBJECT

public:
    explicit SUGGER6(QWidget* parent = nullptr);
    void command1_Click();

private:
    QCheckBox* check1_ = nullptr;
};

}  // namespace plimo
