// The amounts of the rows a registration keeps as typed (`tt`), in their two forms, and back to what a revision
// shows. QtCore only.
//
// Invoices, credit notes, receipts and self-invoices keep an amount cell as its field shows it: "1.234,56",
// "2,20", and an empty field (a zero-rate row's VAT) empty. Generic movements, the clearing entries among them,
// keep debit and credit as a decimal number with a point, a blank before a number that is not negative
// (" 1234.5", " 0", "-3"); rows of every kind saved by earlier versions hold that form too.
#pragma once

#include "common/importo.h"

#include <QString>
#include <optional>

namespace plimo {

// An amount field's text as an invoice-like row keeps it: empty (blanks only) stays empty, an amount in the
// form its field shows ("1.234,56"), a text that is no amount as it stands (the save's checks refuse it first).
QString ImportoComeMostrato(const QString& testoCampo);
// An amount the form computed, as its field shows it: a zero shows empty, as a row's VAT of 0 does.
QString ImportoMostratoSenzaZero(Importo importo);

// A generic movement's debit or credit as its row keeps it: " 1234.5", " 0", "-3". The deferred-VAT releases
// write an amount below one unit without its zero (" .5"), as they always have: `zeroIntero` false.
QString ImportoNumericoSalvato(Importo importo, bool zeroIntero = true);

// A kept amount cell of either form: empty is 0; nullopt when it is neither form.
std::optional<Importo> LeggiImportoSalvato(const QString& salvato);

// A kept amount cell of an invoice-like row as its field shows it again in a revision: the shown form stays as
// the entry showed it ("0,00" included), empty stays empty; the point form of earlier versions becomes the shown
// form, its zero empty (those rows kept an empty VAT as " 0"); a text of neither form comes back as stored, for
// the user to see and correct.
QString ImportoSalvatoDaMostrare(const QString& salvato);

}  // namespace plimo
