/*
 * Each line replaces the whole table, so a fleet that the newest one omits has no coins.
 */
#include "online/coin_table.h"

#include <algorithm>

namespace Korvane {

void CoinTable::Apply(Wire::Coins line) {
    if (On) table = std::move(line.fleets);
}

// The pointer lasts until the table next changes.
const Wire::FleetGauges* CoinTable::Of(int fleet) const {
    const auto found = std::ranges::find(table, fleet, &Wire::FleetGauges::fleet);
    return found == table.end() ? nullptr : &*found;
}

}  // namespace Korvane
