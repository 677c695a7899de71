// The values of one record as the record manager stores them: one value per column, in layout order
// (an array gives one value per element). Texts are QString, 64-bit floats double, 16- and 32-bit integers qint32.
#pragma once

#include <QString>
#include <variant>
#include <vector>

namespace plimo {

using Valore = std::variant<QString, double, qint32>;
using Valori = std::vector<Valore>;

}  // namespace plimo
