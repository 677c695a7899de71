// RPC, "Registrazione Piano dei Conti": registers mastri, conti and sottoconti, one after another.
#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QPushButton;

namespace plimo {

class CampoImporto;

class RPC : public QWidget {
    Q_OBJECT
public:
    explicit RPC(QWidget* parent = nullptr);

    QRadioButton *Option1, *Option2, *Option3, *Option5, *Option6;
    QListWidget *List1, *List2;
    QLabel* Label7;
    QLineEdit* text1;
    CampoImporto* text6;
    QPushButton *command1, *Command3;

private:
    void livello();
    void registra();
};

}  // namespace plimo
