// The widths of a table's columns as the editor lays them out.
#pragma once

#include <vector>

class QTextTable;

namespace plimo {

// The width of each column of `t` as laid out, in pixels at 96 to the inch (whatever the zoom), border and
// padding of its cells included; 0 for a column the layout cannot measure (no cell starts in it alone, or the
// document is not laid out).
std::vector<double> LarghezzeDisposte(const QTextTable& t);

}  // namespace plimo
