// The pieces of a journal line as the journal's prints and lists show them: the document number (the plain
// number for the kinds whose documents are numbered by the program), a stored date as "dd/mm/yyyy", an amount
// right-aligned and blank when it is zero, a text filled with blanks to its column.
#pragma once

#include "archive/records/rec_mc.h"
#include "common/importo.h"
#include "common/numero_documento.h"

#include <QString>
#include <optional>

namespace plimo {

// The document number shown for a line: for sales invoices, customer credit notes, collections and receipts
// the number's numeric value without leading zeros or blanks ("000123" gives "123", "000000" and a text that
// does not begin with digits "0"), for every other kind the number as stored.
QString NumeroDocumentoMostrato(const RecMC& riga);

// A stored date "yyyymmdd" as "dd/mm/yyyy" (an empty date gives "//").
QString DataMostrata(const QString& chiave);

// A stored amount formatted "1.234,56" and right-aligned in `larghezza`; blanks when it is zero. An amount a
// record cannot keep to the cent shows as stars, never as a wrong figure.
QString ImportoInColonna(double euro, int larghezza);

// `testo` filled with blanks to `larghezza` characters, cut when longer.
QString InColonna(const QString& testo, int larghezza);

// A running total of stored amounts, in whole cents; nullopt once an amount does not convert or the sum leaves
// what a record keeps. `euro` is added to it, or with `segno` -1 taken from it.
void AggiungiAlTotale(std::optional<Importo>& totale, double euro, int segno = 1);
// The total as "1.234,56", or fifteen stars once it is lost.
QString TestoTotale(const std::optional<Importo>& totale);

// The same, appended to `riga` (the prints build their lines piece by piece, without copies).
void AggiungiData(QString& riga, const QString& chiave);
void AggiungiImporto(QString& riga, double euro, int larghezza);
void AggiungiInColonna(QString& riga, QStringView testo, int larghezza);

// The numeric value of the digits a text begins with (blanks before them skipped); 0 when there are none.
qint64 ValoreNumerico(const QString& testo);

}  // namespace plimo
