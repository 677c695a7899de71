// The lists over the withholding-tax entries: the entries of a period with their total withholding (the view)
// and the entries from a date on (the cancellation), each with its supplier's description; and the deletion
// of one entry.
#pragma once

#include "common/importo.h"
#include "withholding/ritenuta.h"

#include <QString>
#include <optional>
#include <vector>

namespace plimo {

struct VoceRitenuta {
    QString nomeRecord;
    QString data;         // "yyyymmdd"
    QString fornitore;    // the supplier's account number
    QString descrizione;  // the supplier's description; empty when it is not in the chart
    double aliquota = 0;
    QString causale;
    ImportiRitenuta importi;  // the record's amounts
};

struct ElencoRitenute {
    std::vector<VoceRitenuta> voci;
    Importo totale;  // the withholdings of the list
};

// The entries dated from `da` to `a` ("yyyymmdd", both included) in date order; the failed read otherwise (an
// amount that does not convert is one), with no entries.
ErroreArchivio RitenuteDelPeriodo(const QString& da, const QString& a, ElencoRitenute& elenco);
// The entries dated `da` or later, in date order.
ErroreArchivio RitenuteDalGiorno(const QString& da, ElencoRitenute& elenco);

// A rate as the lists show it: "#0.00" with the decimal comma ("20,00").
QString AliquotaDueDecimali(double aliquota);
// Every "&" of a text for a list control written as "&&".
QString RaddoppiaEcommerciale(const QString& testo);

// The line of the cancellation list: date, description in 30 characters, the withholding in 13, 30 blanks
// and the record name (92 characters before the "&" doubling).
QString RigaAnnullamento(const VoceRitenuta& voce);
// The record name at the end of such a line.
QString NomeDaRigaAnnullamento(const QString& riga);

// Deletes the entry `nomeRecord` when it is still there: Trovato when deleted, Assente when it was gone, Errore
// with the failure.
EsitoRicerca EliminaRitenuta(const QString& nomeRecord);

}  // namespace plimo
