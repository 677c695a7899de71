// RecIS and RecIF: one instalment share of the VAT of an invoice with deferred VAT, of sales (archive `is`,
// deferred chargeability) and of purchases (archive `if`, deferred deductibility), per company across its
// years. Both have the same fields and differ only in the key length of field 1. Record name: the counter
// "is" or "isf" written with eight digits.
#pragma once

#include <QString>

namespace plimo {

// The fields shared by RecIS and RecIF.
struct CampiIvaDifferita {
    // Key numbers (key 0, ChiaveNome, is the record name).
    static constexpr int ChiaveDocumento = 1;
    static constexpr int ChiaveDataDocumento = 3;

    QString chiaveDocumento;   // 1, key 1: register digit + document number + document date "yyyymmdd"
    QString numeroDocumento;   // 2
    QString dataDocumento;     // 3, key 3: "yyyymmdd"
    QString registro;          // 4: register digit, without the "x"
    QString conto;             // 5: customer or supplier account
    QString dataIncasso;       // 6: "yyyymmdd" of collection (is) or payment (if); empty: still open
    double imponibile = 0;     // 7
    double imposta = 0;        // 8
    double importoRata = 0;    // 9: amount of the instalment the share belongs to (negative for credit notes)
    QString riservato10;       // 10
    double riservato11 = 0;    // 11
    QString protocollo;        // 12: purchase protocol, five digits (if only)
    QString dataRegistrazione; // 13: "yyyymmdd" (if only)
    double riservato14 = 0;    // 14
    double riservato15 = 0;    // 15

    template <class V>
    void campi(V& v) {
        v("chiaveDocumento", chiaveDocumento);
        v("numeroDocumento", numeroDocumento);
        v("dataDocumento", dataDocumento);
        v("registro", registro);
        v("conto", conto);
        v("dataIncasso", dataIncasso);
        v("imponibile", imponibile);
        v("imposta", imposta);
        v("importoRata", importoRata);
        v("riservato10", riservato10);
        v("riservato11", riservato11);
        v("protocollo", protocollo);
        v("dataRegistrazione", dataRegistrazione);
        v("riservato14", riservato14);
        v("riservato15", riservato15);
    }
};

struct RecIS : CampiIvaDifferita {
    static constexpr const char* tag = "is";
    static constexpr int numeroArchivio = 49;  // its number in the archive-error report
    static constexpr const char* layout = "X20$,$,X8$,$,$,$,#,#,#,$,#,$,$,#,#";
    static constexpr int lunghezzaChiave = 8;
};

}  // namespace plimo
