// The management parameters window `Parges` ("Parametri di gestione"): seven pages of controls over the
// parameter record and the file `rr`; "OK" checks, saves and applies them at once where it can.
#pragma once

#include "shell/parges.h"

#include <QWidget>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace plimo {

class CampoImporto;
class CampoNumero;

class Parges : public QWidget {
    Q_OBJECT

public:
    explicit Parges(QWidget* parent = nullptr);

    // What the controls show, and back.
    MascheraParges maschera() const;
    void mostraMaschera(const MascheraParges& m);

    // "OK": checks and saves; the window closes after a save.
    void salva();

private:
    void aggiornaRete();
    void mostraColore(qint32 colore);

    qint32 colore_ = 0;
    QTabWidget* tabPro1_ = nullptr;
    // "Ambiente"
    QLabel* label22_ = nullptr;
    QRadioButton* stile_[4] = {};
    QCheckBox* check21_ = nullptr;
    QCheckBox* check1_ = nullptr;
    QCheckBox* check11_ = nullptr;
    QCheckBox* check12_ = nullptr;
    QCheckBox* check4A_ = nullptr;
    QCheckBox* check80_ = nullptr;
    QRadioButton* option3_ = nullptr;
    QRadioButton* option4_ = nullptr;
    CampoNumero* text100_ = nullptr;
    CampoNumero* text800_ = nullptr;
    QLabel* calcolatrice_ = nullptr;
    // "Stampante"
    QListWidget* list3_ = nullptr;
    CampoNumero* text50_ = nullptr;
    CampoNumero* text51_ = nullptr;
    CampoNumero* text801_ = nullptr;
    CampoNumero* text802_ = nullptr;
    QRadioButton* option10_ = nullptr;
    QRadioButton* option11_ = nullptr;
    QComboBox* combo5_ = nullptr;
    // "Contabile"
    CampoImporto* text1_ = nullptr;
    QCheckBox* check28_ = nullptr;
    // "Rete"
    QRadioButton* option1_ = nullptr;
    QRadioButton* option2_ = nullptr;
    QLabel* label28_ = nullptr;
    QLabel* label29_ = nullptr;
    QPushButton* command9_ = nullptr;
    // "Excel"
    QCheckBox* check25_ = nullptr;
    QLabel* label32_ = nullptr;
    // "Immagine"
    QLineEdit* text700_ = nullptr;
    QRadioButton* formato_[3] = {};
    QCheckBox* check17_ = nullptr;
    QCheckBox* check18_ = nullptr;
    QCheckBox* check19_ = nullptr;
    // "Posta elettr."
    QRadioButton* option242_ = nullptr;
    QRadioButton* option243_ = nullptr;
    QRadioButton* option244_ = nullptr;
    QLabel* label38_ = nullptr;
};

// The fonts the printer can print with (every installed family: the PDF output prints them all).
QStringList CaratteriStampante();

}  // namespace plimo
