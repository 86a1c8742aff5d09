// Whose money was spent in which port, and the flags that it bought. The rules are in inflation.h.
#pragma once

#include "core/ordered_map.h"

#include <string>

namespace Korvane {

struct InflationAccounts {
    double inflAt = 0;                     // economy day of the last decay
    OrderedMap<std::string, double> infl;  // by nation

    bool operator==(const InflationAccounts&) const = default;
};

struct PortFlag {
    std::string nation;
    double flagUntil = 0;  // economy day before which it is not decided again

    bool operator==(const PortFlag&) const = default;
};

struct InflationBooks {
    OrderedMap<std::string, InflationAccounts> accounts;  // by port id
    OrderedMap<std::string, PortFlag> flagOf;             // by port id; only the flagged ports
    int FlagFlips = 0;
    int FlagRenewals = 0;
    int FlagLost = 0;
};

}  // namespace Korvane
