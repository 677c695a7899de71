// What the account view (window VISPC) shows of one entry: its four totals and its place in the chart.
#pragma once

#include "archive/errore_archivio.h"

#include <QString>

namespace plimo {

struct VistaVoce {
    bool trovata = false;
    QString saldoIniziale, progressivoDare, progressivoAvere, saldoFinale;  // formatted amounts
    QString mastro;  // the mastro's description; for a mastro "patrimoniale" or "economico"
    QString conto;   // the conto's description (leaf entries)
    bool rigaConto = false;  // whether the conto line is shown
    ErroreArchivio errore;   // the first read that failed (the window reports it); the rest is shown as read
};

// Looks the description up (whole description, key 1). Nothing found: beep (not for an empty text) and an
// empty view. A read that fails (or a mastro or conto that is missing) comes back in `errore`.
VistaVoce LeggiVistaVoce(const QString& descrizione);

}  // namespace plimo
