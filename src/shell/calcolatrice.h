// The toolbar's calculator: the program named in this workstation's settings, or the first of the desktop
// calculators found on the system's path. Started with an argument list, without waiting for it.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace plimo {

inline const QString TestoNessunaCalcolatrice = QStringLiteral(
    "Nessuna calcolatrice trovata. Installarne una (ad esempio gnome-calculator o kcalc) oppure indicarne il "
    "programma nei parametri, pagina \"Ambiente\".");

// The desktop calculators tried in order.
const QStringList& CalcolatriciNote();

// The calculator to start: `impostata` when it names a program that exists, else the first known one found;
// empty when there is none. `cerca` finds a program on the path (QStandardPaths::findExecutable by default).
QString TrovaCalcolatrice(const QString& impostata,
                          const std::function<QString(const QString&)>& cerca = {});

// Starts the calculator; a message when none is installed or it does not start.
void AvviaCalcolatrice();

}  // namespace plimo
