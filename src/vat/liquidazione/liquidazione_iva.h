// The VAT settlement of a month or a quarter (of every register or of one) or of the whole working year: the
// options the windows gather, the compile of the document (heading and previous balance, purchases, sales,
// receipts, result), the figures it computed, and the final store of a periodic settlement's outcome in the VAT balances record.
#pragma once

#include "common/importo.h"
#include "common/report/compilazione_report.h"
#include "common/report/documento_report.h"
#include "vat/periodo_iva.h"
#include "vat/registri/registro_iva.h"

#include <QString>
#include <array>
#include <optional>

namespace plimo {

class Domande;

struct OpzioniLiquidazione {
    bool annuale = false;         // the whole working year, "x" rows as ordinary ones, no deferred items
    PeriodoIva periodo;           // of a periodic settlement
    QString registro;             // periodic: one register ("1".."9") only, its rows and deferred items, no receipts
    bool definitiva = false;      // store the outcome for the next period
    bool ventilazione = false;     // receipts split over the rates of the purchases of the year to date
    Importo importoCorrispettivi;  // to ventilate
    std::array<QString, 5> codiciEsclusi;  // purchase rows of these codes are not counted; empty excludes nothing
    bool intestazioneAzienda = true;
    bool arrotonda = false;       // VAT totals rounded to whole euro, halves up
    bool proRata = false;
    double percentualeProRata = 0;
    bool interessi = false;       // on a quarterly debt
    double percentualeInteressi = 0;
    bool descrizioni = false;     // the code's description on the per-code lines
    int righeSalto = 0;
    QString nota1, nota2;
};

// What a run computed, in whole cents.
struct FigureLiquidazione {
    bool saldiLetti = false;
    Importo saldoPrecedente;
    Importo ivaAcquisti, ivaVendite, ivaCorrispettivi;  // after the euro rounding
    Importo detrazione;                                  // after the pro-rata
    Importo risultato;                                   // 0 or more a credit, below 0 a debt
    Importo interessi, totaleDebito;                     // when interest was computed
    Importo impDetraibileSuccessivi, ivaDetraibileSuccessivi, impEsigibileSuccessivi, ivaEsigibileSuccessivi;
};

class ArchiviInUso;

// Opens what the settlements and the VAT situation read and is not open yet (codes, balances, the three
// registers, the deferred items), to be closed with `archivi`; the failure of an open. Missing deferred files are created, as every
// opening of them does.
ErroreArchivio UsaArchiviLiquidazione(ArchiviInUso& archivi);

// The refusal of the options before anything is read; empty when the run can start.
QString ControllaOpzioniLiquidazione(const OpzioniLiquidazione& o);

// Compiles the settlement into `doc` (an empty document) inside the caller's read transaction; `civa`, `si`,
// `ia`, `iv`, `ic` and (periodic) `is` and `if` must be open. A failed walk ends it as Errore; a VAT code row
// that cannot be read goes into `avvisi`.
EsitoReport CompilaLiquidazioneIva(DocumentoReport& doc, const OpzioniLiquidazione& o, FigureLiquidazione& figure,
                                   AvvisiRegistro& avvisi, const ProgressoReport& progresso = {});

// The value a final run stores for its period: a credit; a debt below `minimo`; 0 for a debt to be paid.
Importo SaldoDaMemorizzare(Importo risultato, Importo minimo);

// Stores the outcome of a final periodic run of the company (not of one register) in its period's slot of `si`
// (that slot only, with its regime, in one transaction) and says what it stored. A slot last stored by the other
// regime is replaced only when confirmed through `domande`. `memorizzato`: the notice of what was stored (empty
// when nothing was); the failure it stopped on, nothing written.
ErroreArchivio MemorizzaLiquidazione(const OpzioniLiquidazione& o, const FigureLiquidazione& figure, Domande& domande,
                                     QString& memorizzato);

// The regime that last stored slot `elemento` (1-12) into `regime`: 1 monthly, 3 quarterly, 0 not known.
ErroreArchivio RegimeSaldoIva(int elemento, int& regime);

}  // namespace plimo
