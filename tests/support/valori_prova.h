// The values the checks compare: a QString shown as its text when a check fails, and an amount written in
// cents.
#pragma once

#include "common/importo.h"

#include <QString>

#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace plimo::prova {

inline Importo C(qint64 centesimi) { return Importo::daCentesimi(centesimi); }

}  // namespace plimo::prova
