// How codes, module numbers and dates are spread over the boxes of the official model's pages: each
// character lands in its own box when the text is printed in the fixed-pitch print font (9 points, 1,905 mm
// a character), so the routines put the blanks of each gap between the characters.
#pragma once

#include <QString>

#include <span>

namespace plimo {

// The characters of `testo` (positions beyond its end empty), the first `caratteri` of them, each followed by
// the blanks of its step in `passi` (no blanks after the last characters that have no step). An empty position
// still gets its blanks.
QString Spazia(const QString& testo, int caratteri, std::span<const int> passi);

// A code of up to 16 characters over the 16 boxes of a tax code: 40 characters for a full code.
QString SpaziaCodiceFiscale(const QString& testo);
// A module number of 8 characters over its 8 boxes: 19 characters.
QString SpaziaNumeroModulo(const QString& testo);
// A date ddmmyyyy over the day, month and year boxes: day, four blanks, month, four blanks, the last four
// characters (the year). A piece that the text is too short for comes out empty.
QString SpaziaData(const QString& testo);
// The same over the narrower date boxes, three blanks in each gap.
QString SpaziaDataStretta(const QString& testo);
// The 16 characters of the tax code at the top of the frontispiece, whose boxes are set otherwise.
QString SpaziaCodiceFrontespizio(const QString& testo);

}  // namespace plimo
