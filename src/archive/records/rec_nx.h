// RecNX: the last counterpart of a party for a kind of document (archive `nx`, per company). Record name:
// document kind ("FA", "FV", "IF", "PF") + the party's account number; receipts use "CO00000".
#pragma once

#include <QString>

namespace plimo {

struct RecNX {
    static constexpr const char* tag = "nx";
    static constexpr int numeroArchivio = 51;  // its number in the archive-error report
    static constexpr const char* layout = "$,$,$,$,#,#";
    static constexpr int lunghezzaChiave = 10;

    QString conto;       // account of the first counterpart row of the last such document
    QString codiceIva;   // VAT code of that row (invoices and receipts)
    QString sottoconto;  // receipts only: the receipts' own sub-account
    QString riservato4;
    double riservato5 = 0;
    double riservato6 = 0;

    template <class V>
    void campi(V& v) {
        v("conto", conto);
        v("codiceIva", codiceIva);
        v("sottoconto", sottoconto);
        v("riservato4", riservato4);
        v("riservato5", riservato5);
        v("riservato6", riservato6);
    }
};

}  // namespace plimo
