// The program's one-line text files in the data folder (`www`, the show-once flags): written as one line,
// read back as one text item.
#pragma once

#include <QString>

namespace plimo {

// The first text item of the file: blanks around it dropped, the item ending at a comma or at the end of the
// line, enclosing double quotes removed. Empty, with `esiste` false, when the file cannot be read.
QString LeggiElementoDiTesto(const QString& percorso, bool* esiste = nullptr);
// The whole first line, blanks around it and enclosing double quotes removed (for names that may hold a comma).
QString LeggiRigaDiTesto(const QString& percorso, bool* esiste = nullptr);
// Creates or replaces the file with the single line `testo`; false when it cannot be written.
bool ScriviRigaDiTesto(const QString& percorso, const QString& testo);

}  // namespace plimo
