// Due-date generation: when an invoice or a credit note is registered for a party with a payment condition,
// its total is split into the condition's instalments and one due date per instalment is written to the
// schedule of the party's kind: `sd` (customers, direct remittance), `st` (customers, bank receipt) or `sf`
// (suppliers and agents).
#pragma once

#include <QString>

namespace plimo {

// Generates the due dates of a document of the party with the description `descrizioneParte` (found in the
// chart by its description: exactly one account must carry it), for the total `totale` in cents (negated by
// the credit notes: one instalment at sight by direct remittance), with the document reference
// `riferimento` and the document date `dataDocumento` ("yyyymmdd"). The condition used is the one stored
// with the party.
//
// Afterwards the read buffer of `cpag` holds the condition with the instalment count as used (0 at sight, for
// a credit note, and when there was no condition) and `importiRate` of the session the split (left alone at
// sight). A party that cannot be told apart, a condition no longer registered or not valid stops the
// generation with a message: nothing is written and 0 is returned. Any other non-zero result is the status
// of a failed archive call (reported): the caller's save must roll back.
int GeneraScadenze(const QString& descrizioneParte, qint64 totale, const QString& riferimento,
                   const QString& dataDocumento);

// Copy fields 1 to 7 of the read buffer of `sd` (1 to 8 of `sf`) into the write buffer, before a due date
// is rewritten with its settlement; the other fields of the write buffer are left as they are.
void CopiaScadenzaCliente();
void CopiaScadenzaFornitore();

}  // namespace plimo
