// The whole start-up, on the main window bound with impostaFinestraPrincipale(): interrupted procedures taken
// up, installation archives, parameters applied, folders, the main window shown, the print-font check, the
// update check, the company choice and, when the parameters ask for it, the agenda. Each failure of an archive
// is reported once its step has ended.
#pragma once

#include <QString>

namespace plimo {

// False when the company registry cannot be opened: the user has been told and the program ends.
bool Avvio(const QString& cartellaProgramma);

}  // namespace plimo
