// The tab stops of a paragraph as the ruler sets them: positions in twips from the left margin, ascending, at
// most fourteen.
#pragma once

#include <vector>

namespace plimo {

inline constexpr int TabulazioniMassime = 14;

// The stops after the one at `da` has moved to `a`: `da` -1 sets a new stop, `a` -1 takes the stop away. A
// stop set where one already stands, or a fifteenth stop, leaves the stops as they were.
std::vector<int> SpostaTabulazione(std::vector<int> tab, int da, int a);

}  // namespace plimo
