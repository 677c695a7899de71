// The run of "Generazione file": the records of the communication written to the file of the folder
// "Spesometro" whole or not at all, with the messages the user sees.
#pragma once

#include "vatcomm/record_comunicazione.h"

namespace plimo {

// Writes the records in Windows-1252 to `percorso`, making its folder when missing; the file appears only
// when whole. Returns the system's description of a failure, empty on success.
QString ScriviRecordSuFile(const QString& percorso, const QStringList& record);

// Checks, builds and writes the file named by the fiscal code and the year; shows the outcome. Returns the
// path written, empty when nothing was written.
QString ScriviFileComunicazione(const FrontespizioComunicazione& f, const ElenchiComunicazione& elenchi);

}  // namespace plimo
