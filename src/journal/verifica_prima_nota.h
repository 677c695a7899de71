// The journal check (window VERPN): every journal line of the working year read in the order of its
// registration date, and every day whose debits do not equal its credits, to the ten-thousandth of a euro,
// named with its difference. Reads only; the walk runs in read transactions and an unbalanced day is told
// with nothing held, as soon as its day is done, before the walk goes on.
#pragma once

#include "common/importo.h"

#include <QList>
#include <QString>
#include <functional>

namespace plimo {

struct SbilancioGiorno {
    QString data;               // "dd/mm/yyyy"
    qint64 diecimillesimi = 0;  // debits less credits, in ten-thousandths of a euro
};

struct EsitoVerificaPrimaNota {
    QList<SbilancioGiorno> sbilanci;  // in date order; on a failure, those of the days read whole
    ErroreArchivio errore;            // the failure (the journal not opened, a read), not reported
};

// The text that reports an unbalanced day, its difference to the cent: "Sbilancio di 10,00 il giorno
// 15/01/2024"; a difference under a cent says so: "Sbilancio di -0,00 (meno di un centesimo) il giorno ...".
QString TestoSbilancio(const SbilancioGiorno& s);

// The progress bar's maximum: the journal-line counter "mc" of `pr`, or 0 when it is not positive or cannot be
// read.
int MassimoAvanzamentoVerifica();

// Runs the check. `avanzamento` is called for every line read with the line's number and date ("dd/mm/yyyy");
// `sbilanciato` for every unbalanced day once the day is done, outside any transaction. A stored amount that is
// not a number or lies beyond what a record keeps ends the check as a failed read (status 21).
EsitoVerificaPrimaNota VerificaPrimaNota(const std::function<void(int numero, const QString& data)>& avanzamento = {},
                                         const std::function<void(const SbilancioGiorno&)>& sbilanciato = {});

}  // namespace plimo
