// The real world's chart, loaded once for each test program. Needs the target `baked`.
#pragma once

#include "navigation/chart.h"

#include <string_view>

namespace Korvane {

// Its lanes are ready, and its search budgets do not depend on the machine's speed.
const ChartPtr& BakedChart();

// Throws for an unknown id.
const PortData& BakedPort(std::string_view id);

Vec2 AtLatLon(float lat, float lon);

}  // namespace Korvane
