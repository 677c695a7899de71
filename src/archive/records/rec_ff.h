// RecFF: one of the most-used sub-accounts (archive `ff`, per company and year). Record name: the account
// number.
#pragma once

#include <QString>

namespace plimo {

struct RecFF {
    static constexpr const char* tag = "ff";
    static constexpr int numeroArchivio = 33;  // its number in the archive-error report
    static constexpr const char* layout = "$,$,#";
    static constexpr int lunghezzaChiave = 5;

    QString riservato1;
    QString riservato2;
    double utilizzi = 0;  // how many times the account was chosen from the list

    template <class V>
    void campi(V& v) {
        v("riservato1", riservato1);
        v("riservato2", riservato2);
        v("utilizzi", utilizzi);
    }
};

}  // namespace plimo
