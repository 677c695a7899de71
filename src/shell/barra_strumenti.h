// The main window's toolbar as data: the buttons from left to right with their indexes, tooltips and actions.
// Indexes 9, 10, 12, 17 and 18 do not exist.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace plimo {

enum class AzionePulsante {
    Finestra,          // shows `finestre` (the first, or the one the parameters choose for the notes)
    Esci,              // the exit sequence
    DisponiFinestre,   // arranges the child windows in cascade
    Calcolatrice,      // starts the desktop's calculator
};

struct PulsanteBarra {
    int indice = 0;
    QString tooltip;
    AzionePulsante azione = AzionePulsante::Finestra;
    QStringList finestre;
    bool modale = false;
    bool guardato = false;  // refused while other windows are open
};

// The buttons in their order on the bar.
const std::vector<PulsanteBarra>& PulsantiBarra();
const PulsanteBarra* TrovaPulsante(int indice);

}  // namespace plimo
