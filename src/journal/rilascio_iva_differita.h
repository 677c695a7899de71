// The release of deferred VAT on the collection (payment) date: the open items of `is` (`if`) are listed by
// document date; the items chosen are dated and, when asked, each gets a generic movement ("mg") of two lines
// that moves its VAT from the deferred account to the ordinary one ("00025" to "00012", "00026" to "00011"),
// with its two rows kept in `tt`. Each item is dated, and its movement written, in one transaction under the
// journal lock, read again there: an item dated or changed meanwhile is never released twice.
#pragma once

#include "journal/incasso_iva_differita.h"

#include <QString>
#include <vector>

namespace plimo {

// A line of the list: the item and its text (register, number, date, the party's name, the amount, and last
// the record name).
struct VoceRilascio {
    VoceDifferita voce;
    QString testo;
};

// Every open item of the side in document-date order, as the list shows it; a party no longer in the chart
// leaves its name blank. The failed read otherwise, with the lines read before it.
ErroreArchivio ElencoRilascio(LatoIncasso lato, std::vector<VoceRilascio>& righe);

struct RilascioIvaDifferita {
    LatoIncasso lato = LatoIncasso::Clienti;
    QString data;         // "dd/mm/yyyy": the collection (payment) date and the movements' registration date
    QString descrizione;
    bool giroconto = true;               // a movement per item; false: the items are only dated
    std::vector<VoceDifferita> voci;     // the items chosen, as listed
};

// The movement of one item ("mg", two lines, the two rows kept).
Registrazione RegistrazioneRilascio(const RilascioIvaDifferita& rilascio, const VoceDifferita& voce);


// Dates the items and, when asked, writes their movements: one transaction per item (with the box cleared,
// one for all). A date typed in part or impossible is refused with nothing written. Stops at the first failure
// or refusal, which comes back in the result; the items before it stay released. `numeri` receives the
// registration numbers written.
EsitoRegistrazione RilasciaIvaDifferita(const RilascioIvaDifferita& rilascio, QStringList* numeri = nullptr);

}  // namespace plimo
