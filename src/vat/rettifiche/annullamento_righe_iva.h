// The cancellation of the rows of one registration from a VAT register (`ia`, `iv` or `ic`) and, for a sales
// invoice, of the deferred-VAT items of the same invoice in `is`. The journal, the counters and the totals
// are not touched.
#pragma once

#include "archive/errore_archivio.h"
#include "common/posting/codici_operazione.h"

#include <QString>

namespace plimo {

struct RegistrazioneDaAnnullare {
    RegistroIva registro = RegistroIva::Acquisti;
    QString numeroRegistro;  // the digit typed
    qint64 numero = 0;       // protocol (purchases), invoice (sales) or document number (receipts)
    QString data;            // sales: the invoice date "dd/mm/yyyy"
};

struct Trovate {
    int righe = 0;
    int voci = 0;  // deferred-VAT items of the sales invoice
    friend bool operator==(const Trovate&, const Trovate&) = default;
};

// Counts the matching register rows and deferred-VAT items into `trovate` in one read transaction.
ErroreArchivio ContaDaAnnullare(const RegistrazioneDaAnnullare& registrazione, Trovate& trovate);

// The question asked before the deletion of what ContaDaAnnullare found.
QString DomandaAnnullamento(const Trovate& trovate);

// Deletes, in one transaction, the matching rows and items after counting them again: when the books no
// longer hold what was counted (`attese`), it is refused with nothing deleted. The failure or the refusal, if any.
ErroreArchivio AnnullaRegistrazioneIva(const RegistrazioneDaAnnullare& registrazione, const Trovate& attese);

}  // namespace plimo
