// The journal check (window VERPN): every journal line of the working year read in the order of its
// registration date, and every day whose debits do not equal its credits, to the cent, named with its
// difference. Reads only, in one read transaction.
#pragma once

#include "common/importo.h"

#include <QList>
#include <QString>
#include <functional>

namespace plimo {

struct SbilancioGiorno {
    QString data;         // "dd/mm/yyyy"
    Importo differenza;   // debits less credits
};

struct EsitoVerificaPrimaNota {
    QList<SbilancioGiorno> sbilanci;  // in date order; on a failure, those of the days read whole
    ErroreArchivio errore;            // the failure (the journal not opened, a read), not reported
};

// The text that reports an unbalanced day: "Sbilancio di 10,00 il giorno 15/01/2024".
QString TestoSbilancio(const SbilancioGiorno& s);

// The progress bar's maximum: the journal-line counter "mc" of `pr`, or 0 when it is not positive or cannot be
// read.
int MassimoAvanzamentoVerifica();

// Runs the check. `avanzamento` is called for every line read with the line's number and date ("dd/mm/yyyy").
// A line whose amount a record cannot keep to the cent ends the check as a failed read (status 21).
EsitoVerificaPrimaNota VerificaPrimaNota(const std::function<void(int numero, const QString& data)>& avanzamento = {});

}  // namespace plimo
