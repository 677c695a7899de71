// The sheet handed to the outside spreadsheet program: the export files in the folder "Temp" of the data
// folder and the start of the program named in the parameters, with the file as its one argument.
#pragma once

#include <QString>

namespace plimo {

class FoglioDati;

// The export of the reports: data folder + "Temp/Foglio1.xlsx".
QString PercorsoFoglioEsterno();

// The export under the sheet's own name (button "Excel"): the name without leading and trailing blanks, each
// inner blank turned into "_", only letters, digits, "_" and "-" kept, + ".xlsx", always inside "Temp".
QString PercorsoFoglioConNome(const QString& nomeFoglio);

// Writes the sheet to `percorso` and starts the outside spreadsheet program (RecPARAM.programmaFoglio) on it.
// False, after a message that says why, when the file cannot be written or the program cannot start.
bool AvviaFoglioEsterno(const FoglioDati& foglio, const QString& percorso);

}  // namespace plimo
