// Amounts as the user types and reads them: whole cents inside, Italian separators outside ("1.234,56",
// pattern "###,###,##0.00"). QtCore only: reports and exports format with the same function.
#pragma once

#include <QString>
#include <QtGlobal>

namespace plimo {

// "1.234,56", "-0,05", "0,00".
QString FormattaImporto(qint64 centesimi);

// A typed amount: an optional sign, digits with "." as the thousands separator anywhere among the whole
// digits, and "," before at most two decimals. An empty text is 0. Anything else, or more than 15 whole
// digits, sets `ok` to false and gives 0.
qint64 LeggiImporto(const QString& testo, bool* ok = nullptr);

// The stored values of the records convert with Centesimi() and Euro() (common/posting/importi.h).

}  // namespace plimo
