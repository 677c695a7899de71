// RecMC: one journal line (archive `mc`, per company and year). Record name: the line number, eight digits.
#pragma once

#include <QString>

namespace plimo {

struct RecMC {
    static constexpr const char* tag = "mc";
    static constexpr int numeroArchivio = 8;  // its number in the archive-error report
    static constexpr const char* layout = "x8$,$,$,$,$,#,#,x8$,$,x39$,x13$,x34$,$,$,%,$";
    static constexpr int lunghezzaChiave = 8;
    // Key numbers (key 0, ChiaveNome, is the record name).
    static constexpr int ChiaveDataRegistrazione = 1;
    static constexpr int ChiaveNumeroRegistrazione = 8;
    static constexpr int ChiaveRiferimentoPartita = 10;
    static constexpr int ChiaveContoData = 11;
    static constexpr int ChiaveData = 12;

    QString dataRegistrazione;    // 1, key 1: "yyyymmdd"
    QString numeroDocumento;      // 2: as typed (sales and receipts padded to six digits)
    QString dataDocumento;        // 3: "yyyymmdd"
    QString protocollo;           // 4: purchase-side protocol, five digits; empty otherwise
    QString conto;                // 5: account number
    double importoDare = 0;       // 6
    double importoAvere = 0;      // 7
    QString numeroRegistrazione;  // 8, key 8: line number of the registration's first line, no leading zeros
    QString descrizione;          // 9
    QString riferimentoPartita;   // 10, key 10: account + document date + document number
    QString chiaveContoData;      // 11, key 11: account (5) + registration date (8)
    QString chiaveData;           // 12, key 12: registration date (8) + a suffix by kind
    QString tipoOperazione;       // 13: operation code ("mg", "fa", "fv" ...)
    QString registroIva;          // 14: VAT register "1" to "9", or empty
    qint16 origine = 0;           // 15: 0 ordinary, 1 document-issuing module, 2 deferred VAT invoice
    QString riservato16;          // 16

    template <class V>
    void campi(V& v) {
        v("dataRegistrazione", dataRegistrazione);
        v("numeroDocumento", numeroDocumento);
        v("dataDocumento", dataDocumento);
        v("protocollo", protocollo);
        v("conto", conto);
        v("importoDare", importoDare);
        v("importoAvere", importoAvere);
        v("numeroRegistrazione", numeroRegistrazione);
        v("descrizione", descrizione);
        v("riferimentoPartita", riferimentoPartita);
        v("chiaveContoData", chiaveContoData);
        v("chiaveData", chiaveData);
        v("tipoOperazione", tipoOperazione);
        v("registroIva", registroIva);
        v("origine", origine);
        v("riservato16", riservato16);
    }
};

}  // namespace plimo
