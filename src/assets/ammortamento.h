// The yearly depreciation run and its cancellation: the plan rows of a year of the assets in service that pass
// the category and class filters are marked as recorded (or cleared), in one transaction; and the list of the
// rows a run or a cancellation would touch.
#pragma once

#include "archive/errore_archivio.h"
#include "common/importo.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace plimo {

struct RecBA;

struct SelezioneAmmortamento {
    int anno = 0;
    QString categoria;  // empty: any
    QString classe;     // empty: any
    bool annullamento = false;  // false: rows not recorded yet; true: rows recorded
};

// Year typed in the run, the summary and the cancellation: 1940 to 2100.
bool AnnoAmmortamentoValido(int anno);

// Whether an asset's category and class pass the filters: an empty filter passes everything, otherwise the
// whole texts compared in upper case, blanks included.
bool PassaFiltri(const RecBA& r, const QString& categoria, const QString& classe);

struct RigaAmmortamento {
    QString nome;         // the asset's record name
    QString descrizione;
    int riga = 0;         // the plan row
    Importo quota;        // its "Totale"
};

// The rows concerned, in description order, into `righe`; the failed walk otherwise.
ErroreArchivio RigheAmmortamento(const SelezioneAmmortamento& selezione, std::vector<RigaAmmortamento>& righe);

// A line of the list: the description in 31 characters and the quota right-aligned in 14 (a longer amount is
// never cut).
QString LineaAmmortamento(const RigaAmmortamento& riga);

// Marks (or clears) the rows concerned, changing only their flags; `avanzamento(fatte, totale)` follows the
// work. The number of rows changed in `fatte`; otherwise the failure and nothing written (4 or 20: another
// workstation kept the file busy, and the window asks).
ErroreArchivio EseguiAmmortamento(const SelezioneAmmortamento& selezione, int& fatte,
                                  const std::function<void(int, int)>& avanzamento = {});

// An unrounded quota as the prints and the grid show it ("1.234,56"), to cents half away from zero.
QString TestoImportoBene(double valore);
// A rate as "#0.00" ("12,50").
QString TestoPercentualeBene(double valore);

}  // namespace plimo
