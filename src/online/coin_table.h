// The gauges that the server wants shown as coins over each fleet.
#pragma once

#include "protocol/sea_lines.h"

#include <vector>

namespace Korvane {

class CoinTable {
public:
    static constexpr int OwnFleet = 0;

    // Off, lines are ignored and the table keeps what it had.
    static inline bool On = true;

    void Apply(Wire::Coins line);
    void Clear() { table.clear(); }

    // By contact number. Null for a fleet without coins.
    const Wire::FleetGauges* Of(int fleet) const;
    size_t size() const { return table.size(); }

private:
    std::vector<Wire::FleetGauges> table;
};

}  // namespace Korvane
