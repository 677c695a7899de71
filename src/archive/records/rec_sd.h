// RecSD: a customer's due date paid by direct remittance (archive `sd`, per company and year). Record name:
// the counter "scaclird" written with eight digits.
#pragma once

#include <QString>

namespace plimo {

struct RecSD {
    static constexpr const char* tag = "sd";
    static constexpr int numeroArchivio = 17;  // its number in the archive-error report
    static constexpr const char* layout = "$,$,x5$,#,x8$,$,x13$,$,$,$,$,#,#";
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
    QString dataSaldo;            // 6: empty while open; registration date of the collection that settles it
    QString chiaveScadenzaConto;  // 7, key 7: account (5) + due date (8)
    QString riservato8;
    QString riservato9;
    QString riservato10;
    QString riservato11;
    double riservato12 = 0;
    double riservato13 = 0;

    template <class V>
    void campi(V& v) {
        v("numeroFattura", numeroFattura);
        v("dataFattura", dataFattura);
        v("conto", conto);
        v("importo", importo);
        v("dataScadenza", dataScadenza);
        v("dataSaldo", dataSaldo);
        v("chiaveScadenzaConto", chiaveScadenzaConto);
        v("riservato8", riservato8);
        v("riservato9", riservato9);
        v("riservato10", riservato10);
        v("riservato11", riservato11);
        v("riservato12", riservato12);
        v("riservato13", riservato13);
    }
};

}  // namespace plimo
