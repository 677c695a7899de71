// RecGG: one day of the agenda of one user (archive `gg`, installation-wide). Record name: the day's serial
// number (days from 30 December 1899) in eight digits followed by the user name, which starts at character 9.
#pragma once

#include <QString>

namespace plimo {

struct RecGG {
    static constexpr const char* tag = "gg";
    static constexpr int numeroArchivio = 21;  // its number in the archive-error report
    static constexpr const char* layout = "$,$";
    static constexpr int lunghezzaChiave = 30;

    QString testo;     // the day's notes as plain text (searched by the agenda)
    QString testoRtf;  // the same notes in rich-text format (shown and printed)

    template <class V>
    void campi(V& v) {
        v("testo", testo);
        v("testoRtf", testoRtf);
    }
};

}  // namespace plimo
