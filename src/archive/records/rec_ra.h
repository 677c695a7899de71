// RecRA: a withholding-tax entry (archive `ra`, per company and year). Record name: the counter "mra" written
// with eight digits.
#pragma once

#include <QString>

namespace plimo {

struct RecRA {
    static constexpr const char* tag = "ra";
    static constexpr int numeroArchivio = 35;  // its number in the archive-error report
    static constexpr const char* layout = "x8$,x5$,x13$,#,#,#,#,#,$,#,$,$,$,#,#,#,#";
    static constexpr int lunghezzaChiave = 8;
    // Key numbers (key 0, ChiaveNome, is the record name).
    static constexpr int ChiaveData = 1;
    static constexpr int ChiaveFornitore = 2;
    static constexpr int ChiaveFornitoreData = 3;

    QString data;                // "yyyymmdd" (key 1)
    QString fornitore;           // supplier's account number (key 2)
    QString chiaveFornitoreData; // fornitore + data (key 3)
    double imponibile = 0;       // amount subject to withholding
    double nonSoggetto = 0;
    double aliquota = 0;         // rate in percent
    double ritenuta = 0;
    double importoCorrisposto = 0;
    QString causale;
    double riservato10 = 0;
    QString riservato11;
    QString riservato12;
    QString riservato13;
    double riservato14 = 0;
    double riservato15 = 0;
    double riservato16 = 0;
    double riservato17 = 0;

    template <class V>
    void campi(V& v) {
        v("data", data);
        v("fornitore", fornitore);
        v("chiaveFornitoreData", chiaveFornitoreData);
        v("imponibile", imponibile);
        v("nonSoggetto", nonSoggetto);
        v("aliquota", aliquota);
        v("ritenuta", ritenuta);
        v("importoCorrisposto", importoCorrisposto);
        v("causale", causale);
        v("riservato10", riservato10);
        v("riservato11", riservato11);
        v("riservato12", riservato12);
        v("riservato13", riservato13);
        v("riservato14", riservato14);
        v("riservato15", riservato15);
        v("riservato16", riservato16);
        v("riservato17", riservato17);
    }
};

}  // namespace plimo
