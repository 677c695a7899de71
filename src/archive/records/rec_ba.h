// RecBA: a depreciable asset with its plan (archive `ba`, per company). Record name: the asset's number from
// the counter "ba", written "00000". The plan arrays hold one row per plan year, rows 0 to ultimaRiga.
#pragma once

#include <QString>
#include <array>

namespace plimo {

struct RecBA {
    static constexpr const char* tag = "ba";
    static constexpr int numeroArchivio = 34;  // its number in the archive-error report
    static constexpr const char* layout =
        "X30$,$,$,#,$,$,#,#,#,%,$,%,%,%,$,$,A61%,A61#,A61#,A61#,A61#,A61#,A61#,A61#,A61#,A61$,A61%,$,$,$,#,#,#";
    static constexpr int lunghezzaChiave = 5;
    // Key numbers (key 0, ChiaveNome, is the record name).
    static constexpr int ChiaveDescrizione = 1;
    static constexpr int righePiano = 61;

    QString descrizione;                // key 1
    QString categoria;
    QString classe;
    double percentuale = 0;             // depreciation rate in percent
    QString documento;
    QString dataAcquisto;               // "dd/mm/yyyy" as typed
    double importo = 0;                 // cost
    double importoAmmortizzato = 0;     // already depreciated
    double importoDaAmmortizzare = 0;
    qint16 ultimaRiga = 0;              // index of the last plan row, 0 to 60
    QString note;
    qint16 riduzionePrimoAnno = 0;      // 1: the first year's rate is halved
    qint16 dismesso = 0;                // 1 once disposed of
    qint16 pianoManuale = 0;            // 1: plan entered by hand
    QString dataDismissione;
    QString noteDismissione;
    std::array<qint16, righePiano> pianoAnno{};
    std::array<double, righePiano> pianoCosto{};
    std::array<double, righePiano> pianoPercNormale{};
    std::array<double, righePiano> pianoVariazione{};
    std::array<double, righePiano> pianoPercTotale{};
    std::array<double, righePiano> pianoQuotaNormale{};
    std::array<double, righePiano> pianoPercAnticipata{};
    std::array<double, righePiano> pianoQuotaAnticipata{};
    std::array<double, righePiano> pianoQuotaTotale{};
    std::array<QString, righePiano> pianoNota;
    std::array<qint16, righePiano> pianoRegistrato{};  // 1 once that row's depreciation is recorded
    QString riservato28;
    QString riservato29;
    QString riservato30;
    double riservato31 = 0;
    double riservato32 = 0;
    double riservato33 = 0;

    template <class V>
    void campi(V& v) {
        v("descrizione", descrizione);
        v("categoria", categoria);
        v("classe", classe);
        v("percentuale", percentuale);
        v("documento", documento);
        v("dataAcquisto", dataAcquisto);
        v("importo", importo);
        v("importoAmmortizzato", importoAmmortizzato);
        v("importoDaAmmortizzare", importoDaAmmortizzare);
        v("ultimaRiga", ultimaRiga);
        v("note", note);
        v("riduzionePrimoAnno", riduzionePrimoAnno);
        v("dismesso", dismesso);
        v("pianoManuale", pianoManuale);
        v("dataDismissione", dataDismissione);
        v("noteDismissione", noteDismissione);
        v("pianoAnno", pianoAnno);
        v("pianoCosto", pianoCosto);
        v("pianoPercNormale", pianoPercNormale);
        v("pianoVariazione", pianoVariazione);
        v("pianoPercTotale", pianoPercTotale);
        v("pianoQuotaNormale", pianoQuotaNormale);
        v("pianoPercAnticipata", pianoPercAnticipata);
        v("pianoQuotaAnticipata", pianoQuotaAnticipata);
        v("pianoQuotaTotale", pianoQuotaTotale);
        v("pianoNota", pianoNota);
        v("pianoRegistrato", pianoRegistrato);
        v("riservato28", riservato28);
        v("riservato29", riservato29);
        v("riservato30", riservato30);
        v("riservato31", riservato31);
        v("riservato32", riservato32);
        v("riservato33", riservato33);
    }
};

// Copies an asset record as read into the write buffer before some of its fields are changed and it is
// rewritten: every field, the plan arrays whole.
void CopiaBene(const RecBA& da, RecBA& a);

}  // namespace plimo
