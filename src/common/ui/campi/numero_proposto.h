// A register counter's next number proposed into a digit field (a protocol, a receipts number): the field shows
// it whole, never cut to the characters it takes when typed. A number past the register's digits therefore stays
// as it is, and the save refuses it with the engine's message instead of registering a shorter number nobody
// typed. What the user types stays within the field's own digits (its validator).
#pragma once

#include <QtGlobal>

class QLineEdit;

namespace plimo {

void ProponiNumero(QLineEdit& campo, qint64 numero);

}  // namespace plimo
