// RecCE: the record of archive `ce` (per company), which is created and deleted with the company and never
// read or written.
#pragma once

#include <QString>

namespace plimo {

struct RecCE {
    static constexpr const char* tag = "ce";
    static constexpr int numeroArchivio = 0;  // its number in the archive-error report (none)
    static constexpr const char* layout = "$,$,$";
    static constexpr int lunghezzaChiave = 3;

    QString riservato1;
    QString riservato2;
    QString riservato3;

    template <class V>
    void campi(V& v) {
        v("riservato1", riservato1);
        v("riservato2", riservato2);
        v("riservato3", riservato3);
    }
};

}  // namespace plimo
