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
    Allineamento allineamento;
};
QList<ColonnaSituazione> ColonneSituazione(LatoIvaDifferita lato);
// The cells of one item, one per column (the last, the filler, empty).
QStringList CelleSituazione(LatoIvaDifferita lato, const VoceLetta& voce);

// The document number through "#####": a number without its leading zeros, nothing for 0, any other text as
// stored.
QString NumeroSenzaZeri(const QString& numero);

}  // namespace plimo
