// The fields of a party as the registration and change windows type them, and their place in RecPC.
#pragma once

#include "archive/records/rec_pc.h"
#include "common/importo.h"

#include <QString>

namespace plimo {

struct DatiParte {
    QString descrizione, ragioneSociale2, indirizzo, cap, citta, provincia, partitaIva, codiceFiscale;
    QString telefono, fax, cellulare, email, condizionePagamento, note;
    QString dataNascita, comuneNascita, provinciaNascita;  // suppliers
    Importo saldoIniziale;
};

// Writes the typed fields into the record (every other field left as it is; the opening balance only).
void ScriviDatiParte(const DatiParte& d, RecPC& r, bool datiNascita);
// The typed fields of a record; nullopt when its opening balance is beyond what an amount holds.
std::optional<DatiParte> LeggiDatiParte(const RecPC& r);

}  // namespace plimo
