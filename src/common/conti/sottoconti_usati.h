// The most-used sub-accounts of the company's year (archive `ff`): the list kept by REGFACIL and the F9
// dialog RICERCAF, which preselects the entry picked most often and counts each pick.
#pragma once
#include "archive/numeri_archivio.h"

#include <QString>
#include <QStringList>

namespace plimo {

// Archive number of `ff` in the archive-error report.

// REGFACIL's lines: the description of each entry, by chart number, "&" doubled; entries whose chart entry
// no longer exists are left out.
QStringList RigheSottocontiUsati();

struct ElencoSottocontiUsati {
    QStringList righe;       // description padded to 40 characters + the five-digit number, "&" doubled
    int preselezionata = -1; // the first line with the highest count above 0; -1: none
};
ElencoSottocontiUsati RigheRicercaF();

// "&Inserisci": adds (or resets to 0) the entry with exactly this description. The line to show, empty when
// nothing was written.
QString InserisciSottocontoUsato(const QString& descrizione);

// "&Elimina": removes the entry of a REGFACIL line from `ff`.
void EliminaSottocontoUsato(const QString& riga);

// A pick in RICERCAF: raises the line's count by one and returns its description ("&&" undone, trimmed).
QString ScegliSottocontoUsato(const QString& riga);

}  // namespace plimo
