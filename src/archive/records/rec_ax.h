// RecAX: an automated causal scheme (archive `ax`, per company). Record name: the causal's name.
// The record holds the description and then 14 rows of three texts; row r (1 to 14) is stored as fields
// 3r-1, 3r and 3r+1. The rows are kept here in arrays indexed by the row number: element 0 is not stored.
#pragma once

#include <QString>
#include <array>

namespace plimo {

struct RecAX {
    static constexpr const char* tag = "ax";
    static constexpr int numeroArchivio = 10;  // its number in the archive-error report
    static constexpr const char* layout = "$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$";
    static constexpr int lunghezzaChiave = 30;
    static constexpr int righe = 14;

    QString descrizione;                        // description proposed for the lines
    std::array<QString, righe + 1> contoRiga;        // the row's sub-account, as its chart description; empty: no row
    std::array<QString, righe + 1> descrizioneRiga;  // additional description of the row
    std::array<QString, righe + 1> segnoRiga;        // "d" debit, "a" credit

    template <class V>
    void campi(V& v) {
        static constexpr const char* nomiConto[righe + 1] = {
            nullptr, "contoRiga_1", "contoRiga_2", "contoRiga_3", "contoRiga_4", "contoRiga_5",
            "contoRiga_6", "contoRiga_7", "contoRiga_8", "contoRiga_9", "contoRiga_10",
            "contoRiga_11", "contoRiga_12", "contoRiga_13", "contoRiga_14"};
        static constexpr const char* nomiDescrizione[righe + 1] = {
            nullptr, "descrizioneRiga_1", "descrizioneRiga_2", "descrizioneRiga_3", "descrizioneRiga_4",
            "descrizioneRiga_5", "descrizioneRiga_6", "descrizioneRiga_7", "descrizioneRiga_8",
            "descrizioneRiga_9", "descrizioneRiga_10", "descrizioneRiga_11", "descrizioneRiga_12",
            "descrizioneRiga_13", "descrizioneRiga_14"};
        static constexpr const char* nomiSegno[righe + 1] = {
            nullptr, "segnoRiga_1", "segnoRiga_2", "segnoRiga_3", "segnoRiga_4", "segnoRiga_5",
            "segnoRiga_6", "segnoRiga_7", "segnoRiga_8", "segnoRiga_9", "segnoRiga_10",
            "segnoRiga_11", "segnoRiga_12", "segnoRiga_13", "segnoRiga_14"};
        v("descrizione", descrizione);
        for (int r = 1; r <= righe; ++r) {
            v(nomiConto[r], contoRiga[r]);
            v(nomiDescrizione[r], descrizioneRiga[r]);
            v(nomiSegno[r], segnoRiga[r]);
        }
    }
};

}  // namespace plimo
