// The installation's parameters (record "1" of `param`) and the file `rr` that names the data folder.
#pragma once

#include "archive/errore_archivio.h"

#include <QString>

namespace plimo {

// Reads record "1" of `param` into the parameters in force (the read buffer of `param`). Opens and closes
// `param`.
ErroreArchivio LeggiParametri();

// Writes the write buffer of `param` under "1" (insert or replace) and reads it back into the parameters in
// force; then derives the print settings again.
ErroreArchivio ScriviParametri();

// The start-up's reading: the first start initialises the record (toolbar 2, background picture 1) and writes
// it; every start forces the search settings in force and derives the print settings. Answers the first
// failure met (the settings are derived all the same).
ErroreArchivio LeggiParametriAvvio();

// The data folder named by the file `rr` in `cartellaProgramma`: its first line up to a comma; a missing file,
// an empty line or "mono" mean the program's own folder. The result ends with the separator.
QString LeggiFileRR(const QString& cartellaProgramma);
// The first field of the line of `rr` as written (up to a comma, blanks and enclosing quotes removed);
// `letto` false when the file cannot be read.
QString LeggiRigaRR(const QString& cartellaProgramma, bool* letto = nullptr);
// Rewrites `rr` with one line: the data folder, or "mono" for the program's own folder.
bool ScriviFileRR(const QString& cartellaProgramma, const QString& cartellaDati);

}  // namespace plimo
