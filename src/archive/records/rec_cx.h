// RecCX: one row of a custom balance-sheet schema (archive `cx`, per company). Record name: the row number
// "001" to "999" followed by the schema's name (its first 40 characters, trimmed).
#pragma once

#include <QString>
#include <array>

namespace plimo {

struct RecCX {
    static constexpr const char* tag = "cx";
    static constexpr int numeroArchivio = 50;  // its number in the archive-error report
    static constexpr const char* layout = "$,$,A51$,$,$,#,#";
    static constexpr int lunghezzaChiave = 50;

    QString descrizione;          // the row's first column
    QString formula;              // spreadsheet formula of the second column
    std::array<QString, 51> voci; // elements 1-50: "+" or "-" followed by an account number; 0 not used
    QString riservato4;
    QString riservato5;
    double riservato6 = 0;
    double riservato7 = 0;

    template <class V>
    void campi(V& v) {
        v("descrizione", descrizione);
        v("formula", formula);
        v("voci", voci);
        v("riservato4", riservato4);
        v("riservato5", riservato5);
        v("riservato6", riservato6);
        v("riservato7", riservato7);
    }
};

}  // namespace plimo
