// The balance sheet in the spreadsheet: texts in column 1, amounts as numbers in column 2, positive on every
// side. The standard sheet opens with the date of printing and the company (and the period of the journal);
// the budget sheet has no header and carries on each account line the month's budget (column 4) and the
// difference (column 5), with their totals on each side's first closing row. Each side closes with a top
// border, its result where it balances and "Totale a pareggio   ". At the end the amounts take the format
// "#.##0,00" and the columns are fitted to their contents.
#pragma once

#include "reports/balance/prospetto_bilancio.h"

namespace plimo {

class FoglioDati;

struct OpzioniFoglioBilancio {
    bool previsionale = false;  // the budget sheet
    bool movimenti = false;     // standard sheet: the amounts of a journal period
    QString dataDa, dataA;      // as typed
    QString dataStampa;
    bool intestazioneCompleta = true;
    QString ragioneSociale, indirizzo, citta, partitaIva;
};

// Writes both statements from row 1; gives the last row written.
int ScriviFoglioBilancio(FoglioDati& foglio, const OpzioniFoglioBilancio& opzioni,
                         const ProspettoBilancio& patrimoniale, const ProspettoBilancio& economico);

}  // namespace plimo
