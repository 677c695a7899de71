// RecCT: the year-end control record (archive `ct`, per company and year). One record, named "1". Each marker
// is "n" once its procedure has run, empty otherwise.
#pragma once

#include <QString>

namespace plimo {

struct RecCT {
    static constexpr const char* tag = "ct";
    static constexpr int numeroArchivio = 2;  // its number in the archive-error report
    static constexpr const char* layout = "$,$,$,$,$,$";
    static constexpr int lunghezzaChiave = 1;

    QString chiusuraEconomiciFatta;     // income-statement accounts closed
    QString chiusuraPatrimonialiFatta;  // balance-sheet accounts closed
    QString aperturaContiFatta;         // opening entry registered
    QString trasferimentoPartiteFatto;  // previous year's open items transferred
    QString riservato5;
    QString dataApertura;               // "yyyymmdd" of the opening entry

    template <class V>
    void campi(V& v) {
        v("chiusuraEconomiciFatta", chiusuraEconomiciFatta);
        v("chiusuraPatrimonialiFatta", chiusuraPatrimonialiFatta);
        v("aperturaContiFatta", aperturaContiFatta);
        v("trasferimentoPartiteFatto", trasferimentoPartiteFatto);
        v("riservato5", riservato5);
        v("dataApertura", dataApertura);
    }
};

}  // namespace plimo
