// Warnings that the date of a new registration falls into a period whose purchase register or journal has
// already been printed. They only warn: the typed value and the focus stay, and the user may save.
#pragma once

#include "archive/errore_archivio.h"

#include <QString>
#include <QStringList>

namespace plimo {

// What a check came to: whether it warned, and the failed read of the counter, for the window to report (nothing
// is warned then).
struct AvvisoStampa {
    bool avvisato = false;
    ErroreArchivio errore;
};

// "Gennaio" to "Dicembre".
const QStringList& nomiMesi();

// When the month of the registration date ("dd/mm/yyyy") is not after the last month printed of the purchase
// register of the protocol counter `contatore` ("prot1" to "prot9"), beeps and warns.
[[nodiscard]] AvvisoStampa ControllaRegistroAcquisti(const QString& dataRegistrazione, const QString& contatore);

// When the registration date ("dd/mm/yyyy") is not after the date up to which the journal was printed, beeps
// and warns.
[[nodiscard]] AvvisoStampa ControllaGiornale(const QString& dataRegistrazione);

}  // namespace plimo
