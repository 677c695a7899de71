// The payment conditions window, "Registrazione condizioni pagamento": the list of the conditions by
// description, a condition shown on a click, a new one registered, one deleted. Two looks of the same window:
// REGPAG (the groups drawn as titled pictures, with the program's background) and REGPAG2 (plain frames,
// never a background).
#pragma once

#include "duedates/condizioni_pagamento.h"

#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace plimo {

class FinestraCondizioni : public QWidget {
    Q_OBJECT
public:
    FinestraCondizioni(bool alternativa, QWidget* parent = nullptr);

    // The choices the controls show.
    SceltaCondizione scelta() const;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void caricaElenco();
    void mostra();
    void inserisci();
    void elimina();
    void abilita(bool tutto);
    void aVista();

    QListWidget* List1;
    QLineEdit* text1;
    QList<QRadioButton*> tipo_, rate_, primaRata_, giorno_;
    QCheckBox *Check1, *Check2, *Check3, *Check4;
    QPushButton *command1, *Command2, *Command3;
};

struct REGPAG : FinestraCondizioni {
    explicit REGPAG(QWidget* p = nullptr) : FinestraCondizioni(false, p) {}
};
struct REGPAG2 : FinestraCondizioni {
    explicit REGPAG2(QWidget* p = nullptr) : FinestraCondizioni(true, p) {}
};

}  // namespace plimo
