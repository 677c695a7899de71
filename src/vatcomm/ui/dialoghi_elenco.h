// The entry dialogs of the communication lists: one issued or received invoice or note at a time, added to its
// list at once (ELENCO2, ELENCO3, ELENCO2CC, ELENCO3CA, one dialog told apart by its member), and ELENCO2X,
// which asks for the rental type of the selected issued invoices.
#pragma once

#include "vatcomm/voci_manuali.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace plimo {

class CampoData;
class CampoImporto;
class CampoParte;

class DialogoDocumento : public QDialog {
    Q_OBJECT

public:
    DialogoDocumento(DialogoElenco membro, std::vector<RigaElenco>& lista, std::function<void()> aggiornato,
                     QWidget* parent = nullptr);
    void inserisci();

private:
    void parteLasciata();
    void mostraParte();

    DialogoElenco membro_;
    std::vector<RigaElenco>& lista_;
    std::function<void()> aggiornato_;
    ParteAccettata parte_;
    CampoParte* text1;
    CampoData* text3;
    QLineEdit* Text2 = nullptr;
    CampoImporto *text4, *text5;
    QCheckBox *check2 = nullptr, *Check3 = nullptr, *Check4 = nullptr, *Check9 = nullptr, *Check1 = nullptr;
    QComboBox* Combo1 = nullptr;
    QLabel *Label2, *Label4, *Label6;
};

// "Selezione tipo noleggio": true with the chosen item (empty for the empty one) on "&Inserisci".
class ELENCO2X : public QDialog {
    Q_OBJECT

public:
    explicit ELENCO2X(QWidget* parent = nullptr);
    static bool scegli(QWidget* parent, QString& tipo);
    QString tipo() const;

private:
    QComboBox* Combo1;
};

}  // namespace plimo
