// RecSF: a supplier's or agent's due date (archive `sf`, per company and year). Record name: the counter
// "scafornrd" written with eight digits.
#pragma once

#include <QString>

namespace plimo {

struct RecSF {
    static constexpr const char* tag = "sf";
    static constexpr int numeroArchivio = 19;  // its number in the archive-error report
    static constexpr const char* layout = "$,$,x5$,#,x8$,$,x13$,$,$";
    static constexpr int lunghezzaChiave = 8;
    // Key numbers (key 0, ChiaveNome, is the record name).
    static constexpr int ChiaveConto = 3;
    static constexpr int ChiaveDataScadenza = 5;
    static constexpr int ChiaveScadenzaConto = 7;

    QString numeroFattura;        // 1: document reference
    QString dataFattura;          // 2: "yyyymmdd"
    QString conto;                // 3, key 3: the party's account
    double importo = 0;           // 4: instalment amount, negative for a credit note
    QString dataScadenza;         // 5, key 5: due date "yyyymmdd"
    QString dataSaldo;            // 6: empty while open; registration date of the payment that settles it
    QString chiaveScadenzaConto;  // 7, key 7: account (5) + due date (8)
    QString tipoPagamento;        // 8: "rd" or "rb", the type of the condition of the instalment
    QString riservato9;

    template <class V>
    void campi(V& v) {
        v("numeroFattura", numeroFattura);
        v("dataFattura", dataFattura);
        v("conto", conto);
        v("importo", importo);
        v("dataScadenza", dataScadenza);
        v("dataSaldo", dataSaldo);
        v("chiaveScadenzaConto", chiaveScadenzaConto);
        v("tipoPagamento", tipoPagamento);
        v("riservato9", riservato9);
    }
};

}  // namespace plimo
