// The sheet as an Excel workbook (.xlsx): written with libxlsxwriter; read back by a small reader over libzip
// and Qt's XML reader, which takes the first sheet's values, formulas, looks, sizes and settings, refuses a
// file that is no workbook and caps the sizes it accepts.
#pragma once

#include <QString>

namespace plimo {

class FoglioDati;

// Writes the sheet to `percorso`; the file there is replaced only once the new one is complete. False with the
// reason in `errore` when it cannot be written.
bool ScriviCartellaXlsx(const FoglioDati& foglio, const QString& percorso, QString* errore = nullptr);

// Reads the first sheet of the workbook at `percorso` into `foglio`, whose name and title become the sheet's
// name. On failure `foglio` is left as it was and `errore` says why, in the program's words.
bool LeggiCartellaXlsx(const QString& percorso, FoglioDati& foglio, QString* errore = nullptr);

// The limits of what the reader accepts.
inline constexpr qint64 MaxByteParteXlsx = 64 * 1024 * 1024;   // one part of the workbook, uncompressed
inline constexpr qint64 MaxByteFileXlsx = 256 * 1024 * 1024;   // the workbook file
inline constexpr int MaxVociZipXlsx = 10000;
inline constexpr qint64 MaxCelleXlsx = 2000000;
inline constexpr qint64 MaxTestiCondivisiXlsx = 2000000;

}  // namespace plimo
