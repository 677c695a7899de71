// RecPR: the named counters of a company's year (archive `pr`), one record per counter name.
#pragma once

#include <QString>

namespace plimo {

struct RecPR {
    static constexpr const char* tag = "pr";
    static constexpr int numeroArchivio = 4;  // its number in the archive-error report
    static constexpr const char* layout = "&,$";
    static constexpr int lunghezzaChiave = 10;

    qint32 valore = 0;  // last number handed out, or a progress value
    QString testo;      // text value (a date, a month, a version); empty for pure counters

    template <class V>
    void campi(V& v) {
        v("valore", valore);
        v("testo", testo);
    }
};

}  // namespace plimo
