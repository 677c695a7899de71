// Where the communication file is written: the folder "Spesometro" of the data folder, the taxpayer's fiscal
// code with letters and digits only (a typed code never leaves the folder), "-", the year and ".spe".
#pragma once

#include <QString>

namespace plimo {

QString CartellaSpesometro();
QString PercorsoFileComunicazione(const QString& codiceFiscale, const QString& anno);

}  // namespace plimo
