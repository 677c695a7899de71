// RecIA: one purchase-register row, one per VAT code of a purchase registration (archive `ia`, per company
// and year). Record name: the counter "ia" as decimal text preceded by one blank.
#pragma once

#include <QString>

namespace plimo {

struct RecIA {
    static constexpr const char* tag = "ia";
    static constexpr int numeroArchivio = 6;  // its number in the archive-error report
    static constexpr const char* layout = "$,x5$,$,$,x5$,#,$,$,#,$,x6$,$,$,$";
    static constexpr int lunghezzaChiave = 8;
    // Key numbers (key 0, ChiaveNome, is the record name).
    static constexpr int ChiaveProtocollo = 2;
    static constexpr int ChiaveConto = 5;
    static constexpr int ChiaveRegistroProtocollo = 11;

    QString mese;                      // 1: "01" to "12"
    QString protocollo;                // 2, key 2: five digits
    QString numeroDocumento;           // 3: supplier's number as typed
    QString dataDocumento;             // 4: as typed
    QString conto;                     // 5, indexed: supplier account
    double imponibile = 0;             // 6
    QString codiceIva;                 // 7
    QString aliquota;                  // 8: rate as decimal text preceded by one blank
    double imposta = 0;                // 9
    QString registro;                  // 10: register digit, "x" appended for deferred VAT
    QString chiaveRegistroProtocollo;  // 11, key 11: register digit + protocol, never the "x"
    QString dataRegistrazione;         // 12: as typed
    QString annoRiferimento;           // 13: supplier credit notes, the year of the invoice they refer to
    QString legame;                    // 14: the registration that wrote it, "<year>/<number>"; empty: none

    template <class V>
    void campi(V& v) {
        v("mese", mese);
        v("protocollo", protocollo);
        v("numeroDocumento", numeroDocumento);
        v("dataDocumento", dataDocumento);
        v("conto", conto);
        v("imponibile", imponibile);
        v("codiceIva", codiceIva);
        v("aliquota", aliquota);
        v("imposta", imposta);
        v("registro", registro);
        v("chiaveRegistroProtocollo", chiaveRegistroProtocollo);
        v("dataRegistrazione", dataRegistrazione);
        v("riservato13", annoRiferimento);  // the stored name of the field stays
        v("legame", legame);
    }
};

}  // namespace plimo
