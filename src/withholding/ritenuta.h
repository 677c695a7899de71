// Withholding-tax entries (archive `ra`): the computation of the withholding, the save of a new entry under
// the counter "mra" and the supplier check.
#pragma once

#include "archive/archivio.h"
#include "archive/records/rec_ra.h"
#include "common/importo.h"

#include <QString>
#include <optional>

namespace plimo {

// The amounts of a stored entry in whole cents. One that does not convert is a read error of `ra`.
struct ImportiRitenuta {
    Importo imponibile, nonSoggetto, ritenuta, corrisposto;
};
ErroreArchivio ImportiDaArchivio(const RecRA& voce, ImportiRitenuta& importi);

// The withholding: rate x amount subject / 100, taken to four decimals, then to the cent with an exact half
// cent going up (towards plus infinity, also for negative amounts).
Importo CalcolaRitenuta(double aliquota, double imponibile);
// The amount paid: amount not subject + amount subject - withholding (nullopt past what an amount holds).
std::optional<Importo> CalcolaCorrisposto(Importo imponibile, Importo nonSoggetto, Importo ritenuta);

// Whether a chart kind may carry withholdings: supplier ("f") or agent ("ag").
bool ConRitenuta(const QString& tipoConto);

// The chart entry of a supplier or agent by its whole description: its account number in `numero`. Found,
// absent (also for an entry of another kind), or the failed read.
EsitoRicerca CercaFornitore(const QString& descrizione, QString& numero);

// One entry as the window hands it over.
struct DatiRitenuta {
    QString data;       // "dd/mm/yyyy"
    QString fornitore;  // the supplier's or agent's description
    Importo imponibile;
    Importo nonSoggetto;
    double aliquota = 0;
    Importo ritenuta;
    Importo corrisposto;
    QString causale;
};

enum class EsitoRitenuta {
    Registrata,
    FornitoreNonValido,  // no supplier or agent of that description: nothing written
    RecordInUso,         // the counter stayed locked by another workstation: nothing written
    Errore,              // a failure or a refusal (a date typed in part), in `errore`; nothing written
};

struct EsitoScritturaRitenuta {
    EsitoRitenuta esito = EsitoRitenuta::Errore;
    ErroreArchivio errore;  // Errore, RecordInUso: the failure, for the window to report
    QString nomeRecord;  // Registrata: the eight-digit record name
};

// Writes the entry in one transaction under the next number of "mra", held under its lock; a number taken
// meanwhile makes it take the following one. Asks nothing.
EsitoScritturaRitenuta ScriviRitenuta(const DatiRitenuta& dati);

}  // namespace plimo
