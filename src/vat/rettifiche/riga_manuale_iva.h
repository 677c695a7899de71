// A row written into a VAT register by hand, outside any registration: a purchase row of `ia`, a sales row of
// `iv` (with the open deferred-VAT item of its invoice in `is` when its VAT is deferred) or a receipts row of
// `ic`. The journal, the account totals, the due dates and the protocol counters are not touched.
#pragma once

#include "archive/errore_archivio.h"
#include "common/importo.h"
#include "common/posting/codici_operazione.h"

#include <QString>

namespace plimo {

struct RigaManualeIva {
    RegistroIva registro = RegistroIva::Acquisti;
    QString numeroRegistro;     // the register digit, 1 to 9
    qint64 numero = 0;          // document number of sales and receipts
    QString documento;          // purchases: the supplier's document number as typed (may be empty)
    qint64 protocollo = 0;      // purchases
    QString dataDocumento;      // "dd/mm/yyyy"
    QString dataRegistrazione;  // "dd/mm/yyyy"
    QString parte;              // the party's description (not for receipts)
    Importo imponibile;
    QString codiceIva;
    Importo imposta;
    bool differita = false;     // sales: deferred chargeability
};

// The field a failed check names; `messaggio` empty: a beep alone.
enum class CampoRigaManuale { Nessuno, Parte, Registro, DataRegistrazione, DataDocumento, Numero, Protocollo, CodiceIva };
struct ControlloRigaManuale {
    CampoRigaManuale campo = CampoRigaManuale::Nessuno;
    QString messaggio;
};

// The checks of a save in their order; the first that fails comes back in `esito`, and for a row that passes
// the party's account in `conto`. The failed read of the party, if any.
ErroreArchivio ControllaRigaManuale(const RigaManualeIva& riga, ControlloRigaManuale& esito, QString& conto);

// The VAT of a taxable amount at the rate of `codiceIva` into `imposta`; a code missing from the table is refused.
ErroreArchivio ImpostaDelCodice(Importo imponibile, const QString& codiceIva, Importo& imposta);

// Writes the row (and its item) in one transaction, each under the next free number of its counter; the
// failure or the refusal (a date typed in part or impossible among them), if any, with nothing written. The row must have passed the checks (`conto` their party).
ErroreArchivio RegistraRigaManualeIva(const RigaManualeIva& riga, const QString& conto);

}  // namespace plimo
