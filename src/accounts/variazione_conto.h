// Change of an entry's description and opening balance (window VARPC).
#pragma once

#include "common/importo.h"

#include <QString>

namespace plimo {

class Domande;

struct VoceTrovata {
    QString codiceVoce;        // five-digit number
    QString descrizioneLetta;  // description as stored
    Importo saldoIniziale;
};

// Looks the account field's text up (key 1). On success fills `voce` and, for a predefined entry, beeps and
// shows the warning. False (with a beep) when nothing matches; an empty text is neither found nor signalled.
// An entry whose opening balance is beyond what an amount holds is refused with a message naming it.
bool TrovaVoceDaVariare(const QString& testo, VoceTrovata& voce);

// The warning on a predefined entry ("00011" names "Iva acquisti").
QString AvvisoVocePredefinita(const QString& numero);

// Saves the change of the entry found: refusals as the window shows them, a new description confirmed through
// `domande`; the entry is read again and rewritten under its record lock, so that totals posted meanwhile are
// kept; the final balance is added in whole cents and refused, naming the entry, when it or a total read is
// beyond what a record keeps. A lock that cannot be taken for any reason but another workstation is reported
// as an archive error; one another workstation keeps answers false with statoArchivio "in use" (InUso), and
// the window asks. The change is logged. True when the change is written.
bool VariaVoce(const VoceTrovata& voce, const QString& nuovaDescrizione, Importo saldoIniziale, Domande& domande);

}  // namespace plimo
