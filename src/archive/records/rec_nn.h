// RecNN: one page of the notebook or one notecard (archive `nn`, installation-wide, supplied with the
// installation). Record names of four characters: "1" + tab digit + page number (two digits) for a notebook
// page, "2" + tab digit + "00" for a notecard.
#pragma once

#include <QString>

namespace plimo {

struct RecNN {
    static constexpr const char* tag = "nn";
    static constexpr int numeroArchivio = 48;  // its number in the archive-error report
    static constexpr const char* layout = "$,$,$,$,$,&";
    static constexpr int lunghezzaChiave = 4;

    QString testoRtf;  // the page's text in rich-text format
    QString riservato2;
    QString riservato3;
    QString riservato4;
    QString riservato5;
    qint32 riservato6 = 0;

    template <class V>
    void campi(V& v) {
        v("testoRtf", testoRtf);
        v("riservato2", riservato2);
        v("riservato3", riservato3);
        v("riservato4", riservato4);
        v("riservato5", riservato5);
        v("riservato6", riservato6);
    }
};

}  // namespace plimo
