// Change of an entry's description and opening balance (window VARPC).
#pragma once

#include <QString>

namespace plimo {

struct VoceTrovata {
    QString codiceVoce;        // five-digit number
    QString descrizioneLetta;  // description as stored
    double saldoIniziale = 0;
};

// Looks the account field's text up (key 1). On success fills `voce` and, for a predefined entry, beeps and
// shows the warning. False (with a beep) when nothing matches; an empty text is neither found nor signalled.
bool TrovaVoceDaVariare(const QString& testo, VoceTrovata& voce);

// The warning on a predefined entry ("00011" names "Iva acquisti").
QString AvvisoVocePredefinita(const QString& numero);

// Saves the change of the entry found: refusals and the question as the window asks them; the entry is read
// again and rewritten under its record lock, so that totals posted meanwhile are kept; the change is logged.
// True when the change is written.
bool VariaVoce(const VoceTrovata& voce, const QString& nuovaDescrizione, qint64 saldoIniziale);

}  // namespace plimo
