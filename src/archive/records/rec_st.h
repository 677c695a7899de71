// RecST: a customer's due date paid by bank receipt (archive `st`, per company and year). Record name: the
// counter "scaclitr" written with eight digits. It has no account-and-date key.
#pragma once

#include <QString>

namespace plimo {

struct RecST {
    static constexpr const char* tag = "st";
    static constexpr int numeroArchivio = 18;  // its number in the archive-error report
    static constexpr const char* layout = "$,$,x5$,#,x8$,$,$,$";
    static constexpr int lunghezzaChiave = 8;
    // Key numbers (key 0, ChiaveNome, is the record name).
    static constexpr int ChiaveConto = 3;
    static constexpr int ChiaveDataScadenza = 5;

    QString numeroFattura;  // 1: document reference
    QString dataFattura;    // 2: "yyyymmdd"
    QString conto;          // 3, key 3: the party's account
    double importo = 0;     // 4
    QString dataScadenza;   // 5, key 5: due date "yyyymmdd"
    QString dataSaldo;      // 6: always empty
    QString riservato7;
    QString riservato8;

    template <class V>
    void campi(V& v) {
        v("numeroFattura", numeroFattura);
        v("dataFattura", dataFattura);
        v("conto", conto);
        v("importo", importo);
        v("dataScadenza", dataScadenza);
        v("dataSaldo", dataSaldo);
        v("riservato7", riservato7);
        v("riservato8", riservato8);
    }
};

}  // namespace plimo
