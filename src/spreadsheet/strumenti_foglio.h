// The sheet tools of the spreadsheet's right-button menu: the automatic sum under or beside the selection and
// the balances of the accounts named in the sheet.
#pragma once

#include "archive/errore_archivio.h"

namespace plimo {

class FoglioDati;

// Writes "Sum(" + the selection's reference + ")" below a one-column selection or to the right of a one-row
// selection; a single cell (and any failure) gets a beep, a block of several rows and columns nothing.
void SommaFoglio(FoglioDati& foglio);
// The same procedure under the name the report windows use.
void SommaFoglio2(FoglioDati& foglio);

// For every cell up to the last used row and column whose text is an account's description in the chart `pc`,
// writes that account's final balance into the cell to its right with the format "###.##0,00" and makes it
// the active cell. Texts that name no account are left alone. A failed read stops the filling and comes back
// for the window to report.
ErroreArchivio RiempiFoglio(FoglioDati& foglio);

}  // namespace plimo
