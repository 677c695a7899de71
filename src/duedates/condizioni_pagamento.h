// The payment conditions (archive `cpag`, shared by every company of the installation): what the conditions
// window chooses, how it becomes a record, the list in description order, and the registration and deletion
// of a condition under a free name "0001" to "2000".
#pragma once

#include "archive/archivio.h"
#include "archive/records/rec_cpag.h"

#include <QString>
#include <QStringList>

namespace plimo {

// The choices of the conditions window.
struct SceltaCondizione {
    QString descrizione;
    bool ricevutaBancaria = false;  // otherwise "Rimessa diretta"
    int numeroRate = 1;             // 0 "a vista", 1 to 4
    int primaRata = 1;              // 1 to 5: "30 gg." to "150 gg."
    int giornoScadenza = 0;         // 0 "data fattura", 10, 15, 20, 30 "fine mese"
    bool agostoFineMese = false;    // "Agosto a fine mese"
    bool saltaAgosto = false;       // "Salta mese Agosto"
    bool agostoDicembre15 = false;  // "Agosto e Dicembre al 15 successivo"
    bool soloDescrizione = false;   // "Solo descrizione senza registrazione"
};

// The record a choice stores: a description only keeps an empty type and zeros; at sight no first month.
RecCPAG CondizioneDaScelta(const SceltaCondizione& scelta);
// The choices that show a stored condition.
SceltaCondizione SceltaDaCondizione(const RecCPAG& condizione);

// The descriptions in description order, into `descrizioni`; the failed read otherwise.
ErroreArchivio ElencoCondizioni(QStringList& descrizioni);

// The condition with the description `descrizione`; the failed read otherwise (also when it is no longer there).
ErroreArchivio LeggiCondizione(const QString& descrizione, RecCPAG& condizione);
// A stored condition as the window shows it: its choices, and the first instalment as stored (0 at sight or for
// a description only, when the window's group keeps its choice).
struct CondizioneMostrata {
    SceltaCondizione scelta;
    int primaRata = 0;
};
ErroreArchivio LeggiCondizione(const QString& descrizione, CondizioneMostrata& condizione);

enum class EsitoCondizione {
    Registrata,
    DescrizioneVuota,       // "Non è stata inserita la descrizione"
    DescrizioneRegistrata,  // "Descrizione già registrata"
    AgostoMultiplo,         // "Per il mese di Agosto può essere selezionata solo una condizione"
    Errore,                 // an archive call failed, or every name is taken: in `errore`
};

// Checks and registers a condition under the smallest free name, in one transaction with its checks; the
// refusals are shown here. `errore` gets the failure for `Errore`, `nome` the record name used.
EsitoCondizione RegistraCondizione(const SceltaCondizione& scelta, ErroreArchivio& errore, QString* nome = nullptr);

// Deletes the condition with that description; the failure otherwise.
ErroreArchivio EliminaCondizione(const QString& descrizione);

}  // namespace plimo
