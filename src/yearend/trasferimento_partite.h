// The transfer of open items `TRAPA`, apart from its window: from the previous year's journal, the lines of
// customers, suppliers and agents whose open-item reference does not balance, each under a new line number of
// the working year; and the customer due dates by direct remittance (`sd`) and the supplier due dates (`sf`)
// not yet settled. The transfer, the test of its marker in `ct` and its setting are one transaction.
#pragma once

#include "archive/errore_archivio.h"

#include <QList>
#include <QString>
#include <functional>

namespace plimo {

class Domande;

enum class EsitoTrasferimento {
    Trasferite,
    AnnoPrecedenteAssente,  // "Archivi anno precedente non presenti"
    GiaEffettuata,          // refused "Operazione già effettuata" (errore)
    NonConfermata,          // the confirmation was not given: nothing written
    RecordInUso,            // a counter held by another workstation: nothing written (datoInUso)
    Errore                  // a failure or a refusal (errore): nothing written
};

struct RisultatoTrasferimento {
    EsitoTrasferimento esito = EsitoTrasferimento::Errore;
    int righe = 0;               // journal lines carried
    int scadenzeClienti = 0;
    int scadenzeFornitori = 0;
    ErroreArchivio errore;          // what the window reports once the procedure ended
    QList<ErroreArchivio> avvisi;   // a previous year's archive missing: its part was left out
    QString datoInUso;
};

// The progress of the three walks: the phase (0 journal, 1 customer due dates, 2 supplier due dates), the
// records read so far and the records of that archive.
using AvanzamentoTrasferimento = std::function<void(int fase, int fatti, int totale)>;

// The transfer, once the previous year's archives are there, the marker says it was not made and the
// operation is confirmed through `domande`.
RisultatoTrasferimento TrasferisciPartiteAperte(Domande& domande, const AvanzamentoTrasferimento& avanzamento = {});

}  // namespace plimo
