// The steps of the start-up that come before the main window is shown.
#pragma once

#include <QString>

namespace plimo {

inline const QString TestoArchiviNonAccessibili = QStringLiteral(
    "Non è possibile proseguire con il programma. Nel caso di utilizzo del programma in rete verificare il "
    "percorso, inserito nei parametri, della directory di Plimo sul server e verificare che sia stata effettuata "
    "la condivisione e che il disco rigido del server sia connesso alla rete.");

// Sets the data folder (from `rr` beside the program), today's date and the system's name.
void ImpostaAvvio(const QString& cartellaProgramma);

// Opens the always-open installation archives `dataz` and `civa`. False when `dataz` cannot be opened: the
// program cannot go on.
bool ApriArchiviInstallazione();

// Creates the folders "Temp", "Immagini" and "Spesometro" in the data folder; existing ones are left alone.
void CreaCartelle();

}  // namespace plimo
