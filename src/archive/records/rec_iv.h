// RecIV: one sales-register row (archive `iv`, per company and year). Record name: the counter "iv" as
// decimal text preceded by one blank.
#pragma once

#include <QString>

namespace plimo {

struct RecIV {
    static constexpr const char* tag = "iv";
    static constexpr int numeroArchivio = 5;  // its number in the archive-error report
    static constexpr const char* layout = "$,x5$,$,x5$,#,$,$,#,$,x6$,$,$";
    static constexpr int lunghezzaChiave = 8;
    // Key numbers (key 0, ChiaveNome, is the record name).
    static constexpr int ChiaveNumeroDocumento = 2;
    static constexpr int ChiaveConto = 4;
    static constexpr int ChiaveRegistroNumero = 10;

    QString mese;                  // 1
    QString numeroDocumento;       // 2, key 2: invoice number, the last five digits
    QString dataDocumento;         // 3: as typed
    QString conto;                 // 4, indexed: customer account
    double imponibile = 0;         // 5
    QString codiceIva;             // 6
    QString aliquota;              // 7: rate as decimal text preceded by one blank
    double imposta = 0;            // 8
    QString registro;              // 9: register digit, "x" appended for deferred VAT
    QString chiaveRegistroNumero;  // 10, key 10: register digit + invoice number (5), never the "x"
    QString dataRegistrazione;     // 11: as typed
    QString legame;                // 12: the registration that wrote it, "<year>/<number>"; empty: none

    template <class V>
    void campi(V& v) {
        v("mese", mese);
        v("numeroDocumento", numeroDocumento);
        v("dataDocumento", dataDocumento);
        v("conto", conto);
        v("imponibile", imponibile);
        v("codiceIva", codiceIva);
        v("aliquota", aliquota);
        v("imposta", imposta);
        v("registro", registro);
        v("chiaveRegistroNumero", chiaveRegistroNumero);
        v("dataRegistrazione", dataRegistrazione);
        v("legame", legame);
    }
};

}  // namespace plimo
