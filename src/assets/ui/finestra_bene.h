// The registration window REGBENE and the change window VARBENE of an asset: the same fields, grid and
// checks; the change window picks the asset first, keeps its recorded rows and rewrites it under its name.
#pragma once

#include "assets/beni.h"
#include "assets/ui/griglia_piano.h"

#include <QWidget>
#include <optional>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace plimo {

class CampoBene;
class CampoData;
class CampoImporto;

class FinestraBene : public QWidget {
    Q_OBJECT
public:
    enum class Modo { Registrazione, Variazione };
    explicit FinestraBene(Modo modo, QWidget* parent = nullptr);

    ModelloPiano* modello() const { return modello_; }
    VistaPiano* griglia() const { return TDBGrid1; }

private:
    void pianifica();
    void registra();
    void carica();
    void aggiornaDaAmmortizzare();
    void svuota();
    // The data typed; nullopt when an amount field holds no amount (refused there).
    std::optional<DatiBene> dati() const;
    void dopoModifica();

    Modo modo_;
    ModelloPiano* modello_;
    BeneCaricato caricato_;

    CampoBene* text17 = nullptr;
    QLineEdit *text1, *text2, *text3, *text5, *text10;
    CampoData* text4;
    CampoImporto *text6, *text7, *Text8, *text9;
    QCheckBox* Check1;
    QCheckBox* Check20 = nullptr;
    QGroupBox* cornice_;
    VistaPiano* TDBGrid1;
    QPushButton *command1, *command2, *command3;
};

class REGBENE : public FinestraBene {
    Q_OBJECT
public:
    explicit REGBENE(QWidget* parent = nullptr) : FinestraBene(Modo::Registrazione, parent) {}
};

class VARBENE : public FinestraBene {
    Q_OBJECT
public:
    explicit VARBENE(QWidget* parent = nullptr) : FinestraBene(Modo::Variazione, parent) {}
};

// The caption of the plan grid of an asset: "(registrato manualmente)" for a plan typed by hand.
QString TitoloPiano(bool manuale);

}  // namespace plimo
