// PASSW, "Cambio password": sets, changes or removes the current company's access password. The current
// password is asked first (when there is one); the new one twice. It takes effect at the next company choice.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace plimo {

class PASSW : public QDialog {
    Q_OBJECT

public:
    explicit PASSW(QWidget* parent = nullptr);

    void text1_LostFocus();
    void command1_Click();

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void sblocca();

    QLineEdit* text1_ = nullptr;
    QLineEdit* text2_ = nullptr;
    QLineEdit* text3_ = nullptr;
    QLabel* label2_ = nullptr;
    QLabel* label3_ = nullptr;
    QPushButton* command1_ = nullptr;
};

}  // namespace plimo
