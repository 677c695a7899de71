// Company codes: two capital letters, the first from A-I, L-N, P-U and Z, the second from B-I, L-V and Z
// (380 codes).
#pragma once

#include <QString>
#include <QStringList>

namespace plimo {

bool CodiceAziendaValido(const QString& codice);
// Every valid code in code order.
const QStringList& CodiciAzienda();

}  // namespace plimo
