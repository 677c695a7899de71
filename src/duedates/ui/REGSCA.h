// REGSCA, "Registrazione scadenzario": one due date entered by hand for a customer (direct remittance or bank
// receipt) or a supplier, numbered from its schedule's counter; the window stays open, emptied for the next.
#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace plimo {

class CampoConto;
class CampoData;
class CampoImporto;
class CampoNumero;
struct VoceDescritta;

class REGSCA : public QWidget {
    Q_OBJECT
public:
    explicit REGSCA(QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    bool clienti() const;
    void disponi();
    bool parteValida(VoceDescritta& parte);
    void registra();

    QRadioButton *Option1, *Option2, *Option3, *Option4;
    QLabel* Label1;
    CampoConto* text1;
    QLineEdit *text10, *text2F;
    CampoNumero* text2;
    CampoData *text3, *text5;
    CampoImporto* text4;
    QPushButton *command1, *Command2;
};

}  // namespace plimo
