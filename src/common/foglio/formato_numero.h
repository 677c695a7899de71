// Number formats of the sheet in the Italian notation the program writes ("#.##0,00": a point between
// thousands, a comma before decimals; "general" shows the number as it is), the numbers a user types, and the
// conversion of the formats to and from the notation of spreadsheet files ("#,##0.00", "General").
#pragma once

#include <QString>

namespace plimo {

// The number as the format shows it. Placeholders "0" (a digit always shown) and "#" (a digit shown when
// significant), "." between thousands, "," before decimals, "%" (the number times 100), literal texts in double
// quotes or after "\", up to three sections "positive;negative;zero". Decimals are rounded half away from zero.
QString FormattaNumero(double valore, const QString& formato);

// The number in the general format: up to 15 significant digits, a comma before decimals.
QString NumeroGenerale(double valore);

// A number as typed: "1.234,56", "-12,5", "12" (Italian notation) or "12.5"; surrounding blanks allowed.
bool LeggiNumeroDigitato(const QString& testo, double& valore);

// A number as shown for editing: "1234,56".
QString NumeroDaModificare(double valore);

// The format in the notation of the files, and back.
QString FormatoPerFile(const QString& formato);
QString FormatoDaFile(const QString& formatoFile);

// True for the general format (also the empty text).
bool FormatoGenerale(const QString& formato);

}  // namespace plimo
