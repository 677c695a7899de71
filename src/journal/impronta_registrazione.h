// What a revision window saw of its registration when it opened: every journal line of it with its record
// name and fields, in one text. Compared again before the save, it tells a registration that another
// workstation changed or removed meanwhile from one still as it was.
#pragma once

#include <QString>

namespace plimo {

// The journal lines of registration `numeroRegistrazione` (mc open) as one text; empty when it has none.
// 0, or the status of a failed read (reported).
int ImprontaRegistrazione(const QString& numeroRegistrazione, QString& impronta);

// Whether the registration is still as `impronta` describes it; false after the message (or a failed read,
// reported).
bool RegistrazioneInvariata(const QString& numeroRegistrazione, const QString& impronta);

}  // namespace plimo
