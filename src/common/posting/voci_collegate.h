// The due dates and deferred-VAT items a registration wrote besides its journal lines (an invoice's or a credit
// note's), found again from its first journal line by what its save put into them: the party's account, the
// document's number and date, for the items the register (and, purchases, the protocol). An invoice and a credit
// note of the same party, number and date are told apart by the sign: a note's due dates and items carry its
// total negated (an invoice of negative total gives negative ones too), so a registration takes only those whose
// amount has the sign its own save gave them. Archives written by older versions carry the same signs.
//
// The one rule for every procedure that looks for them: the removal of a registration, the check that a
// revision may replace it, and the refusal of a revision whose due dates were settled meanwhile.
#pragma once

#include "archive/errore_archivio.h"

#include <QString>
#include <vector>

namespace plimo {

class ArchiviInUso;
struct RecMC;

// One due date or deferred-VAT item of a registration, as read.
struct VoceCollegata {
    QString archivio;          // "sf", "sd", "st", "if", "is"
    QString nome;              // record name
    bool ivaDifferita = false; // a deferred-VAT item; otherwise a due date
    QString dataScadenza;      // a due date's "yyyymmdd"
    double importo = 0;        // a due date's instalment, an item's VAT
    QString chiusura;          // "yyyymmdd" of settlement (due date) or collection / payment (item); empty: open
    QString campi;             // every field of the record in one text, to tell a change
};

// Opens the due-date and item archives of the registration whose first line is `prima`, before a transaction
// begins. Nothing, or the failure.
ErroreArchivio ApriArchiviCollegati(const RecMC& prima, ArchiviInUso& archivi);

// The due dates and items of that registration, in key order (archives opened as needed). Nothing, or the
// failed read (with those read before it).
ErroreArchivio VociCollegate(const RecMC& prima, std::vector<VoceCollegata>& voci);

// Deletes them, whatever their settlement (archives open: ApriArchiviCollegati). Nothing, or the failure.
ErroreArchivio EliminaVociCollegate(const RecMC& prima);

// What a document with settled due dates or deferred VAT collected or paid says to its revision.
QString TestoVociChiuse(bool notaCredito);

}  // namespace plimo
