// Due-date generation: when an invoice or a credit note is registered for a party with a payment condition,
// its total is split into the condition's instalments and one due date per instalment is written to the
// schedule of the party's kind: `sd` (customers, direct remittance), `st` (customers, bank receipt) or `sf`
// (suppliers and agents).
#pragma once

#include "archive/errore_archivio.h"
#include "common/importo.h"

#include <QString>
#include <array>

namespace plimo {

// The instalments a due-date generation used: their count (0 at sight, for a credit note, and when there was
// no condition) and the split of the total (left empty at sight).
struct RateGenerate {
    int numeroRate = 0;
    std::array<Importo, 4> importiRate{};
};

struct EsitoScadenze {
    ErroreArchivio errore;  // a failed archive call: the caller's save must roll back
    ErroreArchivio avviso;  // why no due date was generated, for the caller to report once nothing is held
    RateGenerate rate;
};

// Generates the due dates of a document of the party with the description `descrizioneParte` (found in the
// chart by its description: exactly one account must carry it), for the total `totale` (negated by the
// credit notes: one instalment at sight by direct remittance), with the document reference `riferimento`
// and the document date `dataDocumento` ("yyyymmdd"). The condition used is the one stored with the party, or
// `condizione` (a description of `cpag`) when the entry window shows another one. Each due date carries
// `legame`, the link to the registration that writes it (LegameRegistrazione).
//
// A party not found or that cannot be told apart, a condition no longer registered or not valid stops the
// generation: nothing is written, no failure, and `avviso` says why.
EsitoScadenze GeneraScadenze(const QString& descrizioneParte, Importo totale, const QString& riferimento,
                             const QString& dataDocumento, const QString& condizione = {},
                             const QString& legame = {});

// The instalments GeneraScadenze splits `totale` into for the party's condition, computed without writing a
// due date and without a message: also for a condition without a payment type; none (numeroRate 0) for a
// party without a usable condition and for a negative total. The failure of a read.
EsitoScadenze RateDellaCondizione(const QString& descrizioneParte, Importo totale);

// The three schedules of due dates.
enum class Scadenzario { ClientiRimesseDirette, ClientiRicevuteBancarie, Fornitori };

// Writes the write buffer of the schedule's archive (open) as a new due date, under the next number of its
// counter ("scaclird", "scaclitr", "scafornrd") raised under the counter's lock; a number already used takes
// the next one. The failure, if any (4: the counter is in use elsewhere). Call it inside the save's transaction.
ErroreArchivio ScriviNuovaScadenza(Scadenzario scadenzario);

// Copy fields 1 to 7 of the read buffer of `sd` (1 to 8 of `sf`) into the write buffer, before a due date
// is rewritten with its settlement; the other fields of the write buffer are left as they are.
void CopiaScadenzaCliente();
void CopiaScadenzaFornitore();

}  // namespace plimo
