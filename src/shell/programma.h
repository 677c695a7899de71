// The program's identity: its title and version, the executable's name and folder.
#pragma once

#include <QString>

namespace plimo {

// The product's full title: "Plimo 8 Contabilità Ordinaria".
QString TitoloProdotto();
// "8.0.15".
QString VersioneProgramma();
// The file name of the running executable ("plimo").
QString NomeEseguibile();
// The folder of the program's executable (sessione().cartellaProgramma when set), without a closing separator.
QString CartellaProgramma();

}  // namespace plimo
