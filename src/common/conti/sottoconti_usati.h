// The most-used sub-accounts of the company's year (archive `ff`): the list kept by REGFACIL and the F9
// dialog RICERCAF, which preselects the entry picked most often and counts each pick.
#pragma once
#include "archive/errore_archivio.h"

#include <QString>
#include <QStringList>

namespace plimo {

// Each function answers the failure that stopped it, for the window to report.

// REGFACIL's lines: the description of each entry, by chart number, "&" doubled; entries whose chart entry
// no longer exists are left out.
ErroreArchivio RigheSottocontiUsati(QStringList& righe);

struct ElencoSottocontiUsati {
    QStringList righe;       // description padded to 40 characters + the five-digit number, "&" doubled
    int preselezionata = -1; // the first line with the highest count above 0; -1: none
};
ErroreArchivio RigheRicercaF(ElencoSottocontiUsati& elenco);

// "&Inserisci": adds (or resets to 0) the entry with exactly this description. `riga`: the line to show,
// empty when nothing was written.
ErroreArchivio InserisciSottocontoUsato(const QString& descrizione, QString& riga);

// "&Elimina": removes the entry of a REGFACIL line from `ff`.
ErroreArchivio EliminaSottocontoUsato(const QString& riga);

// A pick in RICERCAF: raises the line's count by one; `descrizione`: the line's description ("&&" undone,
// trimmed), also when the count could not be written.
ErroreArchivio ScegliSottocontoUsato(const QString& riga, QString& descrizione);

}  // namespace plimo
