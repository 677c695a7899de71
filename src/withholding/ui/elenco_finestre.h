// The two windows over the withholding-tax entries: VISRA, "Visualizzazione registrazioni ritenute d'acconto",
// lists the entries of a period with their total withholding; ANNRA, "Annullamento registrazione ritenuta
// d'acconto", lists the entries from a date on and deletes the one chosen, after a question.
#pragma once

#include <QWidget>

class QLabel;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace plimo {

class CampoData;

class VISRA : public QWidget {
    Q_OBJECT

public:
    explicit VISRA(QWidget* parent = nullptr);
    // Fills the list with the entries between the two dates (CaricaRegistrazioni).
    void caricaRegistrazioni();

private:
    CampoData* text1;
    CampoData* text2;
    QTableWidget* XPLV1;
    QLabel* Label3;
};

class ANNRA : public QWidget {
    Q_OBJECT

public:
    explicit ANNRA(QWidget* parent = nullptr);
    // Fills the list with the entries from the date on (CaricaLista).
    void caricaLista();
    void elimina();

private:
    CampoData* text1;
    QListWidget* List1;
    QPushButton* command2;
};

}  // namespace plimo
