// What a revision window saw of its registration when it opened: every journal line of it with its record
// name and fields, in one text. Compared again before the save, it tells a registration that another
// workstation changed or removed meanwhile from one still as it was.
#pragma once

#include "archive/errore_archivio.h"

#include <QString>

namespace plimo {

// The journal lines of registration `numeroRegistrazione` as one text; empty when it has none. The
// failed read otherwise.
ErroreArchivio ImprontaRegistrazione(const QString& numeroRegistrazione, QString& impronta);

// Success when the registration is still as `impronta` describes it; otherwise the refusal that tells it was
// changed or removed elsewhere, or the failed read.
ErroreArchivio RegistrazioneInvariata(const QString& numeroRegistrazione, const QString& impronta);

}  // namespace plimo
