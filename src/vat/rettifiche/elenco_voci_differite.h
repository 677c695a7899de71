// How the deferred-VAT items read by LeggiVociDifferite show: the fixed-pitch lines of the cancellation list
// (each ending with the item's record name) and the columns and cells of the situation.
#pragma once

#include "common/report/tabella_report.h"
#include "vat/rettifiche/voci_differite.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace plimo {

// The heading above the cancellation list and one line of it.
QString IntestazioneElencoVoci(LatoIvaDifferita lato);
QString RigaElencoVoce(LatoIvaDifferita lato, const VoceLetta& voce);
// The record name a line of the list names: its last eight characters.
QString NomeDallaRiga(const QString& riga);

// A column of the situation: caption, width in pixels, alignment.
struct ColonnaSituazione {
    QString titolo;
    int larghezza;
    AllineamentoColonna allineamento;
};
QList<ColonnaSituazione> ColonneSituazione(LatoIvaDifferita lato);
// The cells of one item, one per column (the last, the filler, empty).
QStringList CelleSituazione(LatoIvaDifferita lato, const VoceLetta& voce);

class FoglioDati;

// The situation copied into a sheet: the captions in row 1, the rows from row 2, each cell as the list shows
// it; the widths of columns 1 to 13 fitted to the rows written.
void ScriviSituazione(FoglioDati& foglio, const QList<ColonnaSituazione>& colonne, const QList<QStringList>& righe);

}  // namespace plimo
