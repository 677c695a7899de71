// The start-up: from the data folder named in `rr` to a company and working year chosen. It runs in the load of
// the main window, before the main loop; the windows it needs are reached through FinestraPrincipale.
#pragma once

#include "archive/errore_archivio.h"

#include <QString>
#include <QStringList>

namespace plimo {

inline const QString TestoArchiviNonAccessibili = QStringLiteral(
    "Non è possibile proseguire con il programma. Nel caso di utilizzo del programma in rete verificare il "
    "percorso, inserito nei parametri, della directory di Plimo sul server e verificare che sia stata effettuata "
    "la condivisione e che il disco rigido del server sia connesso alla rete.");

inline const QString TestoSelezionareCarattere =
    QStringLiteral("Prima di effettuare una stampa selezionare il carattere di stampa");

// Sets the program's folder, the data folder (from `rr` in the program's folder), today's date and the
// system's name.
void ImpostaAvvio(const QString& cartellaProgramma);

// Opens the always-open installation archives `dataz` and `civa` (both, whatever failed).
struct AperturaInstallazione {
    bool registro = false;  // false: `dataz` cannot be opened and the program cannot go on
    ErroreArchivio errore;  // the failure of `dataz`, else of `civa`, for the start-up to report
};
AperturaInstallazione ApriArchiviInstallazione();

// Before any archive opens: the procedures on whole scope files that a stopped program left half done are
// finished or undone (see piano_spostamenti.h), the user told which, and the working folders no running program
// holds are removed.
void RiprendiOperazioniInterrotte();

// Creates the folders "Temp", "Immagini" and "Spesometro" in the data folder; existing ones are left alone and
// a folder that cannot be made is passed over.
void CreaCartelle();

// The print-font check against the fonts the printer offers (exact names; "Courier New", "Arial" and "Times New
// Roman" are there when their metric-compatible Liberation fonts are): a missing report font is replaced by
// "Courier New" when that is there; when both are missing the user is told to choose one.
void ControllaCarattereStampa(const QStringList& caratteri);

// The update check: the program is updated with the system's packages, so there is never a newer release to
// download here and nothing is asked.
void ChiediAggiornamento();

// Whether the parameters in force open the agenda at the start.
bool AgendaAllAvvio();

}  // namespace plimo
