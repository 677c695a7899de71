// Warnings that the date of a new registration falls into a period whose purchase register or journal has
// already been printed. They only warn: the typed value and the focus stay, and the user may save.
#pragma once

#include <QString>
#include <QStringList>

namespace plimo {

// "Gennaio" to "Dicembre".
const QStringList& nomiMesi();

// When the month of the registration date ("dd/mm/yyyy") is not after the last month printed of the purchase
// register of the protocol counter `contatore` ("prot1" to "prot9"), beeps and warns. True when it warned.
bool ControllaRegistroAcquisti(const QString& dataRegistrazione, const QString& contatore);

// When the registration date ("dd/mm/yyyy") is not after the date up to which the journal was printed, beeps
// and warns. True when it warned.
bool ControllaGiornale(const QString& dataRegistrazione);

}  // namespace plimo
