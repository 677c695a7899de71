// The receipts form's own rules: the VAT taken out of a gross amount ("Scorporo Iva ") and the probe of a
// receipts number already in a register. QtCore only.
#pragma once

#include "archive/archivio.h"
#include "common/importo.h"

#include <QString>

namespace plimo {

struct ImportoScorporato {
    Importo imponibile;
    Importo imposta;
};
// Splits the gross amount `lordo` at `aliquota` per cent into taxable amount and VAT that add up to it: the
// taxable amount is the quotient rounded to the cent; when the VAT computed on that taxable amount is one cent
// more than the rest, the VAT takes it and the taxable amount gives the cent back. Rounding is half away from zero,
// so a negative amount mirrors the positive one. A rate of 0 leaves the amount whole.
ImportoScorporato Scorporo(Importo lordo, double aliquota);

// Whether a row of the receipts register holds register + number (five digits), or the failed read; Assente for
// a number past the register's digits (OltreIlRegistro).
EsitoRicerca NumeroCorrispettivoRegistrato(const QString& registro, const QString& numero);

}  // namespace plimo
