// RecPARAM: the installation's parameters (archive `param`, installation-wide, supplied with the
// installation). One record, named "1". The look of the program, the print settings of every report, the
// search lists, the backup reminder and the other working preferences.
#pragma once

#include <QString>
#include <array>

namespace plimo {

struct RecPARAM {
    static constexpr const char* tag = "param";
    static constexpr int numeroArchivio = 22;  // its number in the archive-error report
    static constexpr const char* layout =
        "A51$,A51$,A51$,&,"                                          // 1-4
        "$,$,$,$,$,"                                                 // 5-9
        "#,#,#,#,#,#,#,#,#,#,#,#,#,"                                 // 10-22
        "%,%,%,%,%,%,%,%,%,%,%,%,%,%,%,%,%,%,%,%,%,%,%,%,%,%,%,%,%,%,%,%,"  // 23-54
        "#,#,#,#,#,#,#,#,#,#,"                                       // 55-64
        "$,A21$,"                                                    // 65-66
        "$,$,$,$,$,$,$,$,$,$,$,$,$";                                 // 67-79
    static constexpr int lunghezzaChiave = 1;

    std::array<QString, 51> riservato1;   // 1
    std::array<QString, 51> riservato2;   // 2
    std::array<QString, 51> riservato3;   // 3
    qint32 coloreSfondo = 0;              // 4: RGB colour of the main window's client area
    QString carattereStampa;              // 5: report font
    QString riservato6;
    QString riservato7;
    QString riservato8;
    QString riservato9;
    double riservato10 = 0;
    double riservato11 = 0;
    double riservato12 = 0;
    double riservato13 = 0;
    double riservato14 = 0;
    double riservato15 = 0;
    double riservato16 = 0;
    double riservato17 = 0;
    double riservato18 = 0;
    double riservato19 = 0;
    double riservato20 = 0;
    double riservato21 = 0;
    double importoMinimoIvaDebito = 0;    // 22: minimum VAT payable in the settlement
    qint16 programmaPosta = 0;            // 23: 0 "mailto:" link, 1 Outlook, 2 Thunderbird
    qint16 mostraToolbar = 0;             // 24: 1 shown, 0 hidden, 2 left as designed
    qint16 mostraBarraStato = 0;          // 25: 1 status panel shown
    qint16 riservato26 = 0;
    qint16 riservato27 = 0;
    qint16 riservato28 = 0;
    qint16 riservato29 = 0;
    qint16 riservato30 = 0;
    qint16 riservato31 = 0;
    qint16 riservato32 = 0;
    qint16 margineSinistro = 0;           // 33: left print margin, millimetres
    qint16 margineAlto = 0;               // 34: top print margin, millimetres
    qint16 orientamentoStampa = 0;        // 35: 0 portrait, 1 landscape
    qint16 inizializzato = 0;             // 36: 1 once the first start has initialised the record
    qint16 riservato37 = 0;
    qint16 dimensioneCarattere = 0;       // 38: report font size in points
    qint16 righePerPagina = 0;            // 39: printed lines per page
    qint16 agendaAllAvvio = 0;            // 40: 1 the agenda opens after the company choice
    qint16 riservato41 = 0;
    qint16 riservato42 = 0;
    qint16 riservato43 = 0;
    qint16 riservato44 = 0;
    qint16 descrizioniRicerca = 0;        // 45: entries listed by the search dialogs
    qint16 ricercaPrecedenti = 0;         // 46: always 0
    qint16 completamentoAutomatico = 0;   // 47: 1 descriptions complete the typed text
    qint16 riservato48 = 0;
    qint16 riservato49 = 0;
    qint16 riservato50 = 0;
    qint16 riservato51 = 0;
    qint16 giorniPromemoriaBackup = 0;    // 52: days after the last backup before the exit offers one
    qint16 registrazioneImmagini = 0;     // 53: 0 never, 1 purchases, 2 sales, 3 both; +10 asks first
    qint16 formatoImmagini = 0;           // 54: 1 JPEG, 2 BMP, 3 TIFF
    double riservato55 = 0;
    double riservato56 = 0;
    double immagineSfondo = 0;            // 57: 1 the client area shows its background picture
    double riservato58 = 0;
    double stileSfondo = 0;               // 59: 0 plain, 1-3 one of the background pictures
    double riservato60 = 0;
    double riservato61 = 0;
    double usaFoglioEsterno = 0;          // 62: 1 spreadsheet output goes to the outside program
    double riservato63 = 0;
    double riservato64 = 0;
    QString zoomAnteprima;                // 65: preview zoom in percent, as digits
    std::array<QString, 21> riservato66;  // 66
    QString riservato67;
    QString riservato68;
    QString riservato69;
    QString riservato70;
    QString cartellaImmagini;             // 71: folder of the document images
    QString riservato72;
    QString programmaFoglio;              // 73: full path of the outside spreadsheet program
    QString tipoNotes;                    // 74: empty or "1" notebook, "2" note cards
    QString costoIvaIndetraibile;         // 75: "s" non-deductible VAT posted on each cost account
    QString condizioniAlternative;        // 76: "1" the alternative payment-conditions window
    QString percorsoThunderbird;          // 77: full path of Thunderbird
    QString riservato78;
    QString riservato79;

    template <class V>
    void campi(V& v) {
        v("riservato1", riservato1);
        v("riservato2", riservato2);
        v("riservato3", riservato3);
        v("coloreSfondo", coloreSfondo);
        v("carattereStampa", carattereStampa);
        v("riservato6", riservato6);
        v("riservato7", riservato7);
        v("riservato8", riservato8);
        v("riservato9", riservato9);
        v("riservato10", riservato10);
        v("riservato11", riservato11);
        v("riservato12", riservato12);
        v("riservato13", riservato13);
        v("riservato14", riservato14);
        v("riservato15", riservato15);
        v("riservato16", riservato16);
        v("riservato17", riservato17);
        v("riservato18", riservato18);
        v("riservato19", riservato19);
        v("riservato20", riservato20);
        v("riservato21", riservato21);
        v("importoMinimoIvaDebito", importoMinimoIvaDebito);
        v("programmaPosta", programmaPosta);
        v("mostraToolbar", mostraToolbar);
        v("mostraBarraStato", mostraBarraStato);
        v("riservato26", riservato26);
        v("riservato27", riservato27);
        v("riservato28", riservato28);
        v("riservato29", riservato29);
        v("riservato30", riservato30);
        v("riservato31", riservato31);
        v("riservato32", riservato32);
        v("margineSinistro", margineSinistro);
        v("margineAlto", margineAlto);
        v("orientamentoStampa", orientamentoStampa);
        v("inizializzato", inizializzato);
        v("riservato37", riservato37);
        v("dimensioneCarattere", dimensioneCarattere);
        v("righePerPagina", righePerPagina);
        v("agendaAllAvvio", agendaAllAvvio);
        v("riservato41", riservato41);
        v("riservato42", riservato42);
        v("riservato43", riservato43);
        v("riservato44", riservato44);
        v("descrizioniRicerca", descrizioniRicerca);
        v("ricercaPrecedenti", ricercaPrecedenti);
        v("completamentoAutomatico", completamentoAutomatico);
        v("riservato48", riservato48);
        v("riservato49", riservato49);
        v("riservato50", riservato50);
        v("riservato51", riservato51);
        v("giorniPromemoriaBackup", giorniPromemoriaBackup);
        v("registrazioneImmagini", registrazioneImmagini);
        v("formatoImmagini", formatoImmagini);
        v("riservato55", riservato55);
        v("riservato56", riservato56);
        v("immagineSfondo", immagineSfondo);
        v("riservato58", riservato58);
        v("stileSfondo", stileSfondo);
        v("riservato60", riservato60);
        v("riservato61", riservato61);
        v("usaFoglioEsterno", usaFoglioEsterno);
        v("riservato63", riservato63);
        v("riservato64", riservato64);
        v("zoomAnteprima", zoomAnteprima);
        v("riservato66", riservato66);
        v("riservato67", riservato67);
        v("riservato68", riservato68);
        v("riservato69", riservato69);
        v("riservato70", riservato70);
        v("cartellaImmagini", cartellaImmagini);
        v("riservato72", riservato72);
        v("programmaFoglio", programmaFoglio);
        v("tipoNotes", tipoNotes);
        v("costoIvaIndetraibile", costoIvaIndetraibile);
        v("condizioniAlternative", condizioniAlternative);
        v("percorsoThunderbird", percorsoThunderbird);
        v("riservato78", riservato78);
        v("riservato79", riservato79);
    }
};

// Copies the parameters in force into the write buffer before the record is written: fields 4 to 65 and 67
// to 77 whole, and of the text arrays (fields 1 to 3 and 66) the elements from 1 up. Element 0 of the arrays
// and the fields 78 and 79 are not copied: the write buffer keeps what it held there.
void CopiaParametri(const RecPARAM& da, RecPARAM& a);

}  // namespace plimo
