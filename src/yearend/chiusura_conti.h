// The year-end entries of the chart - the closing of the income-statement accounts (`CHE`), the closing of the
// balance-sheet accounts (`CHP`) and the opening entry of the balance-sheet accounts (`BAP`) - apart from their
// windows: one procedure whose differences are data (RegolaChiusura). Every account of the nature with a balance
// gets a pair of journal lines against a transit account, all in one registration written by the posting
// engine; the registration, the test of the procedure's marker in `ct` and its setting are one transaction.
#pragma once

#include "archive/archivio.h"
#include "archive/records/rec_ct.h"
#include "common/conti/regole_conti.h"

#include <QLatin1StringView>
#include <QString>

namespace plimo {

enum class TipoChiusura { Economici, Patrimoniali, Apertura };

struct RegolaChiusura {
    QLatin1StringView codice;      // operation code of the lines
    const char* titolo;            // the window's caption
    const char* transitoProposto;  // the transit account the window proposes
    NaturaConto natura;            // the accounts it works on
    bool daSaldoIniziale;          // the opening entry shows the opening balances; the closings the final ones
    QString RecCT::*marcatore;     // the marker in `ct` "1"
};

const RegolaChiusura& RegolaDi(TipoChiusura tipo);

struct DatiChiusura {
    QString dataRegistrazione;  // "dd/mm/yyyy"
    QString numeroDocumento;    // as typed
    QString transitorio;        // the transit account's description
};

enum class EsitoChiusura {
    Registrata,
    GiaEffettuata,         // refused "Operazione già effettuata" (errore)
    DataNonValida,         // "La data inserita non è valida" shown
    DataMancante,          // the opening entry with its date never typed: "Non è stata inserita la data" (errore)
    TransitorioNonValido,  // no ordinary sub-account with that description: a beep
    NessunConto,           // no account to close or open: nothing written, the marker left as it was
    RecordInUso,           // a record held by another workstation: nothing written (datoInUso)
    Errore                 // a failure or a refusal (errore): nothing written
};

struct RisultatoChiusura {
    EsitoChiusura esito = EsitoChiusura::Errore;
    QString numeroRegistrazione;
    int conti = 0;  // accounts closed or opened
    ErroreArchivio errore;  // what the window reports once the procedure ended
    QString datoInUso;
};

// The transit account by its exact description: Trovato with its record name in `numero` when it is an
// ordinary sub-account; Assente when there is none or it is of another kind; the failed read otherwise.
EsitoRicerca CercaTransitorio(const QString& descrizione, QString& numero);

// The OK of the window. Reports nothing but the closing's own notice once it is written.
RisultatoChiusura EseguiChiusura(TipoChiusura tipo, const DatiChiusura& dati);

}  // namespace plimo
