/*
 * Moves, adds or removes one tab stop in a copy of the list and returns it, sorted again after a
 * change.
 */
#include "office/tabulazioni.h"

#include <algorithm>

namespace plimo {

std::vector<int> SpostaTabulazione(std::vector<int> tab, int da, int a) {
    const auto presente = [&tab](int t) { return std::find(tab.begin(), tab.end(), t) != tab.end(); };
    if (da >= 0 && !presente(da)) return tab;
    if (a >= 0 && a != da && presente(a)) {
        // Dragged onto another stop: the two become one.
        if (da >= 0) tab.erase(std::find(tab.begin(), tab.end(), da));
        return tab;
    }
    // Fourteen stops refuse a new one but not a move, which erases one before adding.
    if (da < 0 && (a < 0 || static_cast<int>(tab.size()) >= TabulazioniMassime)) return tab;
    if (da >= 0) tab.erase(std::find(tab.begin(), tab.end(), da));
    if (a >= 0) tab.push_back(a);
    std::sort(tab.begin(), tab.end());
    return tab;
}

}  // namespace plimo
