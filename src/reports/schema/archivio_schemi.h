// The schemas in the company's archive `cx`, one record per row: the list of names, the load into the
// editor, the save of all 999 rows and the delete, each of them whole or not at all. Each opens `cx` when it is
// not open (and closes it again); the load and the account list read the chart `pc`. QtCore only.
#pragma once

#include "common/report/compilazione_report.h"
#include "reports/schema/editor_schema.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace plimo {

// The names of the schemas in record-name order, each once (names that differ only in letter case count as
// one, spelt as first met).
EsitoReport ElencoSchemiBilancio(QStringList& nomi);

// Loads schema `nome` (as typed; trimmed) into `editor`, items read by account number from the chart, in one
// read transaction.
// Vuoto, leaving the editor as it was, when the schema has no row 1; Errore, leaving it as it was, when a read
// fails. `contiMancanti` counts the items whose account is no longer in the chart (each kept as its sign).
EsitoReport CaricaSchemaBilancio(const QString& nome, EditorSchema& editor, int& contiMancanti);

// Writes the 999 rows of `editor` under `nome` (already cut and trimmed) in one transaction: formulas in their
// re-serialised form, items as sign + account number. The formulas must have been checked. Errore, with
// nothing written, when a write fails.
EsitoReport SalvaSchemaBilancio(const QString& nome, const EditorSchema& editor);

// Deletes the records of rows 1 to 999 of `nome` (trimmed) in one transaction; missing rows are passed over.
EsitoReport EliminaSchemaBilancio(const QString& nome);

// An account of the chart the editor offers.
struct ContoSchema {
    QString conto;
    QString descrizione;
};
// The accounts of the kinds in `tipi` ("m", "cc", "s"), in description order.
EsitoReport ContiPerSchema(const QStringList& tipi, std::vector<ContoSchema>& conti);

}  // namespace plimo
