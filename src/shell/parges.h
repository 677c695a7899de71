// The management parameters window's logic: what its controls show of the parameter record and of `rr`, the
// checks of a save, and the record and the `rr` line that a save writes. The window (shell/ui/parges_finestra)
// only moves these values to and from its controls.
#pragma once

#include "archive/errore_archivio.h"
#include "archive/records/rec_param.h"
#include "common/importo.h"

#include <QString>
#include <QStringList>

namespace plimo {

// One value per control of the window, named after the control; a control left "as designed" keeps the value
// given here.
struct MascheraParges {
    // "Ambiente"
    qint32 coloreSfondo = 0;          // Label22: Windows RGB value (blue in the high byte)
    int stile = 1;                    // Option5, Option6, Option19, Option20: 0..3 ("Stile 1" as designed)
    bool immagineSfondo = false;      // Check21
    bool mostraToolbar = false;       // Check1
    bool mostraBarraStato = false;    // Check11
    bool agendaAllAvvio = false;      // Check12
    bool completamentoAutomatico = false;  // Check4A
    bool condizioniAlternative = false;    // Check80
    int tipoNotes = 1;                // Option3 1 "Notebook", Option4 2 "Notecards"
    qint64 descrizioniRicerca = 0;    // text100
    qint64 giorniPromemoriaBackup = 0;  // text800
    QString calcolatrice;             // this workstation's calculator (empty: the first one found)
    // "Stampante"
    QString carattereStampa;          // the item selected in List3; empty: nothing selected
    qint64 dimensioneCarattere = 0;   // text50
    qint64 righePerPagina = 0;        // text51
    qint64 margineSinistro = 0;       // Text801
    qint64 margineAlto = 0;           // Text802
    int orientamento = 0;             // Option10 0 "Orientamento verticale", Option11 1
    QString zoomAnteprima;            // Combo5; empty: nothing selected
    // "Contabile"
    Importo importoMinimoIvaDebito;   // text1
    bool costoIvaIndetraibile = false;  // Check28
    // "Rete"
    bool rete = false;                // Option2 "Rete " (Option1 "Monoutente" otherwise)
    QString percorsoRete;             // Label29: the program's full path on the server
    // "Excel"
    bool usaFoglioEsterno = false;    // Check25
    QString programmaFoglio;          // Label32
    // "Immagine"
    QString cartellaImmagini;         // TEXT700
    int formatoImmagini = 1;          // Option7, Option8, Option9: 1..3 ("JPEG" as designed)
    bool immaginiAcquisti = false;    // Check17
    bool immaginiVendite = false;     // Check18
    bool immaginiConferma = false;    // Check19
    // "Posta elettr."
    int programmaPosta = 0;           // Option242 1, Option243 2, Option244 0 ("Altro" as designed)
    QString percorsoThunderbird;      // Label38
};

// The fifteen zoom values of Combo5.
const QStringList& ValoriZoomAnteprima();

// The controls from the record in force into `m`, as the window's load shows them. A stored 0 in
// RecPARAM.descrizioniRicerca becomes 50 in `inVigore` (the parameters in force) as well. A font that
// `caratteri` (the printer's fonts) does not hold, or a zoom outside the list, leaves nothing selected. A stored
// minimum VAT amount that is no amount is a read error of the parameters (the load stops on it).
ErroreArchivio MascheraDaParametri(RecPARAM& inVigore, const QStringList& caratteri, MascheraParges& m);
// The window's load: the parameters read again (also when another workstation changed them), then the
// controls from them; a failed read stops it.
ErroreArchivio CaricaMascheraParges(const QStringList& caratteri, MascheraParges& m);

// The network setting from `rr` in `cartellaProgramma`: "Monoutente" when the file is missing, empty or
// "mono"; otherwise "Rete " with the folder followed by the executable's name `eseguibile`.
void LeggiRete(MascheraParges& m, const QString& cartellaProgramma, const QString& eseguibile);

// The checks of a save: the message to show (type 48, title "Errore"), or an empty text.
QString ControllaMascheraParges(const MascheraParges& m, const QString& eseguibile);

// The record a save writes: the parameters in force copied, the window's fields cleared and taken from the
// controls, with the substitutes for empty values.
RecPARAM ParametriDaMaschera(const MascheraParges& m, const RecPARAM& inVigore);

// The line a save writes to `rr`: the folder of the network path (the path less the executable's name) or
// "mono".
QString RigaRR(const MascheraParges& m, const QString& eseguibile);

// A whole save: checks (not saved, with the message shown), writes and reads back the record, derives the print
// settings, writes this workstation's calculator and rewrites `rr` in `cartellaProgramma`. An archive failure
// comes back for the window to report, and the save goes on, as it does after a failure to write `rr`.
struct EsitoParges {
    bool salvati = false;
    ErroreArchivio errore;
};
EsitoParges SalvaParges(const MascheraParges& m, const QString& cartellaProgramma, const QString& eseguibile);

}  // namespace plimo
