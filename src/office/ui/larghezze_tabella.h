// The widths of a table's columns as the editor lays them out.
#pragma once

#include <vector>

class QTextTable;

namespace plimo {

// The width of each column of `t` as laid out, in pixels at 96 to the inch (whatever the zoom), border and
// padding of its cells included, an empty column as narrow as it shows; a column joined in every row to the
// one before it shares the join's width with it. All 0 when the document is not laid out.
std::vector<double> LarghezzeDisposte(const QTextTable& t);

}  // namespace plimo
