// A document number as the lists and prints show it.
#pragma once

#include <QString>

namespace plimo {

// A number without its leading zeros (blanks around it ignored), nothing for 0; a text that is not a whole
// number as stored.
QString NumeroSenzaZeri(const QString& numero);

}  // namespace plimo
