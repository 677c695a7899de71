// RecBP: the budget of one account (archive `bp`, per company and year). Record name: the account number.
#pragma once

#include <QString>
#include <array>

namespace plimo {

struct RecBP {
    static constexpr const char* tag = "bp";
    static constexpr int numeroArchivio = 36;  // its number in the archive-error report
    static constexpr const char* layout = "$,A13#";
    static constexpr int lunghezzaChiave = 5;

    QString conto;                       // the account number, equal to the record name
    std::array<double, 13> importoMese{}; // elements 1-12: budget of each month; 0 not used

    template <class V>
    void campi(V& v) {
        v("conto", conto);
        v("importoMese", importoMese);
    }
};

}  // namespace plimo
