// INFO5: an information picture shown at the company choice until "Non mostrare più in futuro" is ticked and
// confirmed with OK; a click on the picture opens the related web page.
#pragma once

#include <QDialog>

class QCheckBox;

namespace plimo {

class INFO5 : public QDialog {
    Q_OBJECT

public:
    explicit INFO5(QWidget* parent = nullptr);
    void command1_Click();
    void Image1_Click();

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    QCheckBox* check1_ = nullptr;
};

}  // namespace plimo
