// The deferred-VAT items of the company, of sales (`is`, deferred chargeability) and of purchases (`if`,
// deferred deductibility): an item written by hand, the items read for a list, an item deleted.
#pragma once

#include "archive/errore_archivio.h"
#include "archive/records/rec_is.h"
#include "common/importo.h"

#include <QString>
#include <vector>

namespace plimo {

enum class LatoIvaDifferita { Vendite, Acquisti };

// An item typed by hand (RMIVA5, RMIVA5F).
struct VoceDifferitaManuale {
    QString registro;           // the register digit, 1 to 9
    QString numero;             // the invoice number: sales its value, purchases the text as typed
    QString dataDocumento;      // "dd/mm/yyyy"
    QString dataRegistrazione;  // purchases: "dd/mm/yyyy", asked for
    QString parte;              // the party's description
    Importo imponibile;
    QString codiceIva;
    Importo imposta;
};

enum class CampoVoceManuale { Nessuno, Parte, Registro, DataDocumento, Numero, Imponibile, CodiceIva, DataRegistrazione };
struct ControlloVoceManuale {
    CampoVoceManuale campo = CampoVoceManuale::Nessuno;
    QString messaggio;  // empty: a beep alone
};

// The checks of a save in their order; the first that fails comes back in `esito`, and for an item that
// passes the party's account in `conto`. The failed read of the party, if any. The dates come first: an invoice
// date typed in part or impossible, and a purchase's registration date that is not a whole date (untouched
// included), are refused with "La data inserita non è valida"; an untouched invoice date is asked for after the
// party.
ErroreArchivio ControllaVoceManuale(LatoIvaDifferita lato, const VoceDifferitaManuale& voce, ControlloVoceManuale& esito,
                                    QString& conto);

// The question asked before an item typed by hand is written.
QString DomandaVoceManuale(LatoIvaDifferita lato);

// Writes the open item under the next free number of the counter "is" or "isf" (its record name in `nome`),
// in one transaction; the failure, if any, with nothing written. Dates the checks refuse, or an untouched
// invoice date, are refused here too: only whole dates are written and keyed.
ErroreArchivio RegistraVoceManuale(LatoIvaDifferita lato, const VoceDifferitaManuale& voce, const QString& conto,
                                   QString& nome);

// The instalment amount of an item, taxable amount + VAT; a sum beyond what a record keeps is refused.
ErroreArchivio ImportoRata(Importo imponibile, Importo imposta, Importo& rata);

// Which items a list takes.
enum class FiltroVoci { Tutte, Sospese, Chiuse };

struct VoceLetta {
    QString nome;  // the record name, eight digits
    CampiIvaDifferita voce;
    QString descrizioneConto;  // empty when the account is not in the chart
};

// The items whose document date is `dallaChiave` ("yyyymmdd") or later, by document date, with their party's
// description, in one read transaction. A failed read stops it (what was read stays in `voci`).
ErroreArchivio LeggiVociDifferite(LatoIvaDifferita lato, FiltroVoci filtro, const QString& dallaChiave,
                                  std::vector<VoceLetta>& voci);

// Deletes the item `nome` when it is still there; an item gone meanwhile is refused with a message.
ErroreArchivio EliminaVoceDifferita(LatoIvaDifferita lato, const QString& nome);

}  // namespace plimo
