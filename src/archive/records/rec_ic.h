// RecIC: one receipts-register row (archive `ic`, per company and year). Record name: the counter "ic" as
// decimal text preceded by one blank.
#pragma once

#include <QString>

namespace plimo {

struct RecIC {
    static constexpr const char* tag = "ic";
    static constexpr int numeroArchivio = 7;  // its number in the archive-error report
    static constexpr const char* layout = "$,x5$,x8$,#,$,$,#,$,$,x6$,$,#,$";
    static constexpr int lunghezzaChiave = 8;
    // Key numbers (key 0, ChiaveNome, is the record name).
    static constexpr int ChiaveNumero = 2;
    static constexpr int ChiaveData = 3;
    static constexpr int ChiaveRegistroNumero = 10;

    QString mese;                  // 1
    QString numero;                // 2, key 2: last five digits of the number padded to six
    QString data;                  // 3, key 3: document date "yyyymmdd"
    double imponibile = 0;         // 4
    QString codiceIva;             // 5
    QString aliquota;              // 6: rate as decimal text preceded by one blank
    double imposta = 0;            // 7
    QString riservato8;            // 8
    QString registro;              // 9: receipts register digit
    QString chiaveRegistroNumero;  // 10, key 10: register digit + number (5)
    QString riservato11;           // 11
    double riservato12 = 0;        // 12
    QString legame;                // 13: the registration that wrote it, "<year>/<number>"; empty: none

    template <class V>
    void campi(V& v) {
        v("mese", mese);
        v("numero", numero);
        v("data", data);
        v("imponibile", imponibile);
        v("codiceIva", codiceIva);
        v("aliquota", aliquota);
        v("imposta", imposta);
        v("riservato8", riservato8);
        v("registro", registro);
        v("chiaveRegistroNumero", chiaveRegistroNumero);
        v("riservato11", riservato11);
        v("riservato12", riservato12);
        v("legame", legame);
    }
};

}  // namespace plimo
