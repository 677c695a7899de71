// Change of an entry's description and opening balance (window VARPC).
#pragma once

#include "archive/archivio.h"
#include "common/importo.h"

#include <QString>

namespace plimo {

class Domande;

struct VoceTrovata {
    QString codiceVoce;        // five-digit number
    QString descrizioneLetta;  // description as stored
    Importo saldoIniziale;
    bool predefinita = false;  // set by the program: the window warns (AvvisoVocePredefinita)
};

// Looks the account field's text up (key 1): Trovato with `voce` filled, Assente when nothing matches (the
// window beeps). A failed read, or an entry whose opening balance is beyond what an amount holds (a refusal
// naming it), comes back in `errore`.
EsitoRicerca TrovaVoceDaVariare(const QString& testo, VoceTrovata& voce);

// The warning on a predefined entry ("00011" names "Iva acquisti").
QString AvvisoVocePredefinita(const QString& numero);

// Saves the change of the entry found: an empty or a taken description refused, a new one confirmed through
// `domande`; the entry is read again and rewritten under its record lock, so that totals posted meanwhile are
// kept; the final balance is added in whole cents and refused, naming the entry, when it or a total read is
// beyond what a record keeps. A lock another workstation keeps comes back "in use" (InUso), and the window asks.
// The change is logged. `variata` true when the change is written; the failure or the refusal, if any.
ErroreArchivio VariaVoce(const VoceTrovata& voce, const QString& nuovaDescrizione, Importo saldoIniziale,
                         Domande& domande, bool& variata);

}  // namespace plimo
