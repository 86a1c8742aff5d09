// The real world's chart, loaded once for each test program. Needs the target `baked`.
#pragma once

#include "navigation/chart.h"

#include <string_view>

namespace Korvane {

// Its lanes are ready, and its search budgets do not depend on the machine's speed.
const ChartPtr& BakedChart();
// Lets the chart go, for a program that is done with it; the next call loads it again. The drive
// does this once it has written its scene, so that what it measures is the game's own memory.
void ForgetBakedChart();

// Throws for an unknown id.
const PortData& BakedPort(std::string_view id);

Vec2 AtLatLon(float lat, float lon);

}  // namespace Korvane
