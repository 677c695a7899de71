// The VAT-register rows of a registration: one row per distinct VAT code in `ia` (purchases), `iv` (sales) or
// `ic` (receipts), numbered by the register's counter under the caller's lock on "mc".
#pragma once

#include "archive/records/rec_civa.h"
#include "common/posting/registrazione.h"

#include <vector>

namespace plimo {

// One VAT code of a registration with its rows' amounts summed.
struct VoceIva {
    QString codice;
    qint64 imponibile = 0;  // cents
    qint64 imposta = 0;
    double aliquota = 0;
    bool indetraibile = false;  // RecCIVA.indetraibile is 1 or more
};

// Opens and closes the VAT code table `civa` (always open in the program; tests and tools open it here).
void ApriCIVA();
void ChiudiCIVA();

// Reads a VAT code from `civa` (key 1) into `voce`; an empty code is rate 0 and deductible. 0, or the status
// of the failed read (reported; a code missing from the table is a failure too).
int LeggiCodiceIva(const QString& codice, RecCIVA& voce);

// The rows grouped by VAT code in the order in which each code first occurs, taxable and VAT summed.
int TabellaIva(const std::vector<RigaGriglia>& righe, std::vector<VoceIva>& tabella);

// Writes the register rows of a registration of a kind with a VAT register, for each code whose summed
// taxable amount is not 0; with deferred VAT the register digit of a row with VAT (purchases: of a fully
// deductible code) is followed by "x". 0, or the status of the failure (reported).
int ScriviRigheIva(const Registrazione& registrazione);

}  // namespace plimo
