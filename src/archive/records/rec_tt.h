// RecTT: one grid row of a registration as it was typed (archive `tt`, per company and year). Record name:
// the counter "dati" as decimal text preceded by one blank.
#pragma once

#include <QString>

namespace plimo {

struct RecTT {
    static constexpr const char* tag = "tt";
    static constexpr int numeroArchivio = 25;  // its number in the archive-error report
    static constexpr const char* layout = "x8$,$,$,$,$";
    static constexpr int lunghezzaChiave = 8;
    // Key numbers (key 0, ChiaveNome, is the record name).
    static constexpr int ChiaveNumeroRegistrazione = 1;

    QString numeroRegistrazione;  // key 1: plain digits, as in the journal
    QString colonna1;             // the row's four columns as typed; their meaning depends on the window
    QString colonna2;
    QString colonna3;
    QString colonna4;

    template <class V>
    void campi(V& v) {
        v("numeroRegistrazione", numeroRegistrazione);
        v("colonna1", colonna1);
        v("colonna2", colonna2);
        v("colonna3", colonna3);
        v("colonna4", colonna4);
    }
};

}  // namespace plimo
