// The VAT situation of a period: the balance carried in, the deductible purchase VAT, the sales VAT, the
// receipts VAT and the resulting credit or debt, in whole cents. Register rows whose register ends in "x"
// (deferred VAT) count only through their item in `is` or `if`, in the period of its collection or payment.
#pragma once

#include "common/importo.h"
#include "vat/periodo_iva.h"


namespace plimo {

struct SituazioneIva {
    Importo saldoPrecedente;
    Importo acquisti;
    Importo vendite;
    Importo corrispettivi;
    // saldoPrecedente + acquisti - vendite - corrispettivi: 0 or more a credit, below 0 a debt.
    Importo risultato;
};

// Computes the situation of `periodo` of the working year into `sit` in one read transaction. A failed read of
// `si`, of a register or of a deferred file (or a stored amount that does not convert) stops it and comes back,
// `sit` empty. A purchase row whose VAT code is missing from the table adds nothing and is named in a message
// once the reads are over.
ErroreArchivio CalcolaSituazioneIva(const PeriodoIva& periodo, SituazioneIva& sit);

}  // namespace plimo
