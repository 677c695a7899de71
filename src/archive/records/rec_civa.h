// RecCIVA: one row of the VAT code table (archive `civa`, installation-wide, supplied with the installation).
// The 36 rows are named by position: "0", "01" ... "35"; the code is an ordinary field, indexed as key 1.
#pragma once

#include <QString>

namespace plimo {

struct RecCIVA {
    static constexpr const char* tag = "civa";
    static constexpr int numeroArchivio = 9;  // its number in the archive-error report
    static constexpr const char* layout = "x20$,#,%,$";
    static constexpr int lunghezzaChiave = 2;  // row names "0", "01" ... "35"
    // Key numbers (key 0, ChiaveNome, is the record name).
    static constexpr int ChiaveCodice = 1;

    QString codice;          // the VAT code as typed on entries; empty on a free row (key 1)
    double aliquota = 0;     // rate in percent
    qint16 indetraibile = 0; // non-deductible share: 100 or 0
    QString descrizione;     // for a code of rate 0 the legal reference printed in the registers

    template <class V>
    void campi(V& v) {
        v("codice", codice);
        v("aliquota", aliquota);
        v("indetraibile", indetraibile);
        v("descrizione", descrizione);
    }
};

}  // namespace plimo
