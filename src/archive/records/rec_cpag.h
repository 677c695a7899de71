// RecCPAG: a payment condition (archive `cpag`, installation-wide, supplied with the installation). Record
// name: four digits "0001" to "2000". The description (at most 30 characters, unique) is indexed as key 1,
// so that a party's condition is found by its full description and the conditions listed in its order.
#pragma once

#include <QString>

namespace plimo {

struct RecCPAG {
    static constexpr const char* tag = "cpag";
    static constexpr int numeroArchivio = 20;  // its number in the archive-error report
    static constexpr const char* layout = "x30$,$,%,%,%,%,%";
    static constexpr int lunghezzaChiave = 4;
    // Key numbers (key 0, ChiaveNome, is the record name).
    static constexpr int ChiaveDescrizione = 1;

    QString descrizione;        // key 1
    QString tipoPagamento;      // "rd" direct remittance, "rb" bank receipt, empty: description only
    qint16 numeroRate = 0;      // 0 at sight, 1 to 4 instalments
    qint16 primaRata = 0;       // 1 to 5: months from the document's month to the first instalment
    qint16 giornoScadenza = 0;  // 0 document's day, 10, 15, 20, 30 end of month
    qint16 regolaAgosto = 0;    // 0 none, 1 August at month end, 2 August and December to the 15th after
    qint16 saltaAgosto = 0;     // 1: an instalment falling in August moves to September

    template <class V>
    void campi(V& v) {
        v("descrizione", descrizione);
        v("tipoPagamento", tipoPagamento);
        v("numeroRate", numeroRate);
        v("primaRata", primaRata);
        v("giornoScadenza", giornoScadenza);
        v("regolaAgosto", regolaAgosto);
        v("saltaAgosto", saltaAgosto);
    }
};

}  // namespace plimo
