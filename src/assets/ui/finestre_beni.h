// The asset windows that pick one asset by its description: the card VISBENE, the manual plan PIANOBENE, the
// deletion ANNBENE and the disposal DIMISBENE.
#pragma once

#include "assets/beni.h"
#include "assets/ui/griglia_piano.h"

#include <QDialog>
#include <QWidget>

// Declares four windows, each with its own CampoBene for the asset's description. VISBENE and
// PIANOBENE also keep a ModelloPiano beside the VistaPiano that shows it, while ANNBENE and
// DIMISBENE have no grid.
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace plimo {

class CampoBene;
class CampoData;

class VISBENE : public QWidget {
    Q_OBJECT
public:
    explicit VISBENE(QWidget* parent = nullptr);
    // The method is const but the pointer it returns is not, so a caller can change the plan
    // through it.
    ModelloPiano* modello() const { return modello_; }

private:
    void mostra();
    CampoBene* text17;
    QLabel *Label101, *Label102, *Label103, *Label104, *Label105, *Label106, *Label107, *Label108, *Label109,
        *Label110, *Label200, *Label300;
    QGroupBox* cornice_;
    ModelloPiano* modello_;
    VistaPiano* TDBGrid1;
};

class PIANOBENE : public QWidget {
    Q_OBJECT
public:
    explicit PIANOBENE(QWidget* parent = nullptr);
    ModelloPiano* modello() const { return modello_; }

private:
    void carica();
    void inserisci();
    void elimina();
    void registra();
    CampoBene* text17;
    ModelloPiano* modello_;
    VistaPiano* TDBGrid1;
    // Held by value, so the complete type must be known here; CampoBene and CampoData are used
    // through pointers and need only their declarations above.
    BeneCaricato caricato_;
};

class ANNBENE : public QDialog {
    Q_OBJECT
public:
    explicit ANNBENE(QWidget* parent = nullptr);

private:
    void elimina();
    CampoBene* text17;
};

class DIMISBENE : public QWidget {
    Q_OBJECT
public:
    explicit DIMISBENE(QWidget* parent = nullptr);

private:
    void registra();
    CampoBene* text17;
    CampoData* text4;
    QLineEdit* text10;
};

}  // namespace plimo
