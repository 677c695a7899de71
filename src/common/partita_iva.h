// The check of an Italian VAT number (partita IVA): eleven digits, the last a Luhn check digit.
#pragma once

#include <QString>

namespace plimo {

// Warns (beep and "La partita iva inserita non è corretta") when the number is not eleven digits, fails its
// check digit or is all zeros. An empty text is accepted silently. The text is not changed; the caller goes
// on either way.
void ControllaPartitaIva(const QString& partitaIva);

}  // namespace plimo
