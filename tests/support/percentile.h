// The share of a run of figures at or below which a figure lies, for the benches' reports.
#pragma once

#include "core/maths.h"

#include <algorithm>
#include <vector>

namespace Korvane {

// The figure below which `share` (0 to 1) of the others lie: 0.5 the median, 1 the worst. Zero for
// none.
template <class Value>
Value Percentile(std::vector<Value> values, double share) {
    if (values.empty()) return 0;
    std::ranges::sort(values);
    return values.at(FloorToInt(share * (Count(values) - 1)));
}

}  // namespace Korvane
