// RecSI: the VAT settlement balances (archive `si`, per company and year). One record, named "1", of 13
// numbers: the result of period n (month or quarter) in field n, then the previous year's credit.
// saldoPeriodo is indexed by the period number 1 to 12: element 0 is not stored.
#pragma once

#include <QString>
#include <array>

namespace plimo {

struct RecSI {
    static constexpr const char* tag = "si";
    static constexpr int numeroArchivio = 11;  // its number in the archive-error report
    static constexpr const char* layout = "#############";
    static constexpr int lunghezzaChiave = 1;
    static constexpr int periodi = 12;

    std::array<double, periodi + 1> saldoPeriodo{};  // 0 or more a credit, below 0 a debit
    double creditoAnnoPrecedente = 0;

    template <class V>
    void campi(V& v) {
        static constexpr const char* nomi[periodi + 1] = {
            nullptr,          "saldoPeriodo_1", "saldoPeriodo_2",  "saldoPeriodo_3",  "saldoPeriodo_4",
            "saldoPeriodo_5", "saldoPeriodo_6", "saldoPeriodo_7",  "saldoPeriodo_8",  "saldoPeriodo_9",
            "saldoPeriodo_10", "saldoPeriodo_11", "saldoPeriodo_12"};
        for (int p = 1; p <= periodi; ++p) v(nomi[p], saldoPeriodo[p]);
        v("creditoAnnoPrecedente", creditoAnnoPrecedente);
    }
};

}  // namespace plimo
