// What the account view (window VISPC) shows of one entry: its four totals and its place in the chart.
#pragma once

#include <QString>

namespace plimo {

struct VistaVoce {
    bool trovata = false;
    QString saldoIniziale, progressivoDare, progressivoAvere, saldoFinale;  // formatted amounts
    QString mastro;  // the mastro's description; for a mastro "patrimoniale" or "economico"
    QString conto;   // the conto's description (leaf entries)
    bool rigaConto = false;  // whether the conto line is shown
};

// Looks the description up (whole description, key 1). Nothing found: beep (not for an empty text) and an
// empty view. A read that fails is reported (the entry's and the mastro's at 196, 197, the conto's at 198).
VistaVoce LeggiVistaVoce(const QString& descrizione);

}  // namespace plimo
