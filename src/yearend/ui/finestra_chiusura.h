// CHE "Chiusura conti economici", CHP "Chiusura conti patrimoniali" and BAP "Bilancio apertura conti
// patrimoniali": one window - registration date, document number, transit account (F5, F9 and type-ahead over
// the ordinary sub-accounts) - whose differences are those of the procedure it runs.
#pragma once

#include "yearend/chiusura_conti.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace plimo {

class CampoConto;
class CampoData;

class FinestraChiusura : public QDialog {
    Q_OBJECT
public:
    FinestraChiusura(TipoChiusura tipo, QWidget* parent);

    CampoData* text1;
    QLineEdit* text3;
    CampoConto* text2;
    QPushButton *command1, *Command2;

    void esegui();

private:
    TipoChiusura tipo_;
};

class CHE : public FinestraChiusura {
    Q_OBJECT
public:
    explicit CHE(QWidget* parent = nullptr) : FinestraChiusura(TipoChiusura::Economici, parent) {}
};

class CHP : public FinestraChiusura {
    Q_OBJECT
public:
    explicit CHP(QWidget* parent = nullptr);
};

class BAP : public FinestraChiusura {
    Q_OBJECT
public:
    explicit BAP(QWidget* parent = nullptr) : FinestraChiusura(TipoChiusura::Apertura, parent) {}
};

}  // namespace plimo
