// RecDX: the memory of typed journal descriptions (archive `dx`, installation-wide). Record name: the
// description itself.
#pragma once

#include <QString>

namespace plimo {

struct RecDX {
    static constexpr const char* tag = "dx";
    static constexpr int numeroArchivio = 52;  // its number in the archive-error report
    static constexpr const char* layout = "X50$,#";
    static constexpr int lunghezzaChiave = 50;
    // Key numbers (key 0, ChiaveNome, is the record name).
    static constexpr int ChiaveDescrizione = 1;

    QString descrizione;     // the description as typed, never blank (key 1)
    double riservato2 = 0;

    template <class V>
    void campi(V& v) {
        v("descrizione", descrizione);
        v("riservato2", riservato2);
    }
};

}  // namespace plimo
