// The program-wide print settings that every report uses, taken from the parameter record at start-up and
// after each save of the parameters (archive/records/calcolo_impostazioni_stampa.h computes them).
#pragma once

#include <QString>

namespace plimo {

struct ImpostazioniStampa {
    QString carattereStampa;      // report font
    int dimensioneCarattere = 0;  // points
    int righePerPagina = 0;
    QString margineSinistro;      // millimetres as the report control takes them, e.g. "15mm"
    QString margineAlto;
    int modoDecimali = 1;
    int larghezzaPannello = 0;    // width kept free beside the windows when they centre themselves
};

}  // namespace plimo
