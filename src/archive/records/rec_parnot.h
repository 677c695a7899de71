// RecPARNOT: the settings of the notebook and of the notecards (archive `parnot`, installation-wide, supplied
// with the installation). One record, named "1". Colours are 32-bit RGB values as the colour dialog gives them.
#pragma once

#include <QString>
#include <array>

namespace plimo {

struct RecPARNOT {
    static constexpr const char* tag = "parnot";
    static constexpr int numeroArchivio = 47;  // its number in the archive-error report
    static constexpr const char* layout = "A11&,A11$,A11%,A11&,A11$,A11%,&,A3&,$,$,$,$,$,$";
    static constexpr int lunghezzaChiave = 1;

    std::array<qint32, 11> coloreEtichettaNotebook{};  // elements 1-5: colour of the notebook's tabs
    std::array<QString, 11> etichettaNotebook;         // elements 1-5: captions of the notebook's tabs
    std::array<qint16, 11> coloreTestoNotebook{};      // elements 1-5: caption colour, 1 white, 2 black
    std::array<qint32, 11> coloreEtichettaSchede{};    // elements 1-8: colour of the notecards' tabs
    std::array<QString, 11> etichettaSchede;           // elements 1-8: captions of the notecards' tabs
    std::array<qint16, 11> coloreTestoSchede{};        // elements 1-8: caption colour, 1 white, 2 black
    qint32 coloreCopertina = 0;                        // colour of the notebook's cover
    std::array<qint32, 3> riservato8{};                // reserved (12 bytes)
    QString riservato9;
    QString riservato10;
    QString riservato11;
    QString riservato12;
    QString riservato13;
    QString riservato14;

    template <class V>
    void campi(V& v) {
        v("coloreEtichettaNotebook", coloreEtichettaNotebook);
        v("etichettaNotebook", etichettaNotebook);
        v("coloreTestoNotebook", coloreTestoNotebook);
        v("coloreEtichettaSchede", coloreEtichettaSchede);
        v("etichettaSchede", etichettaSchede);
        v("coloreTestoSchede", coloreTestoSchede);
        v("coloreCopertina", coloreCopertina);
        v("riservato8", riservato8);
        v("riservato9", riservato9);
        v("riservato10", riservato10);
        v("riservato11", riservato11);
        v("riservato12", riservato12);
        v("riservato13", riservato13);
        v("riservato14", riservato14);
    }
};

}  // namespace plimo
