// REGFACIL, "Elenco sottoconti più usati": keeps the list that F9 offers.
#pragma once

#include <QWidget>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace plimo {

class CampoConto;

class REGFACIL : public QWidget {
    Q_OBJECT
public:
    explicit REGFACIL(QWidget* parent = nullptr);
    CampoConto* text1;
    QListWidget* List1;
    QPushButton *command1, *Command2, *Command3;
    void inserisci();
    void elimina();

private:
    bool nomePostabile() const;
};

}  // namespace plimo
