// APRIAZ, "Apertura archivi nuova azienda": registers a new company under the first free code and creates the
// archives of the company and of the year typed. The company in use stays current; the new one is chosen
// afterwards through the company choice.
#pragma once

#include <QDialog>

class QLineEdit;

namespace plimo {

class APRIAZ : public QDialog {
    Q_OBJECT

public:
    explicit APRIAZ(QWidget* parent = nullptr);

    void text5_LostFocus();
    void command1_Click();

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    QLineEdit* text1_ = nullptr;
    QLineEdit* text2_ = nullptr;
    QLineEdit* text3_ = nullptr;
    QLineEdit* text4_ = nullptr;
    QLineEdit* text5_ = nullptr;
};

}  // namespace plimo
