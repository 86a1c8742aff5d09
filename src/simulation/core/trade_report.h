// The developer's reports on what the markets hold and what has been traded in them.
#pragma once

#include <string>

namespace Korvane {

class WorldSim;

// Who sells what, plans against facts, the largest flows, prices, and each port's turnover.
std::string TradeStat(WorldSim& sim);

// The average stock levels of rare and unique goods under the step-stock model.
std::string StepReport(const WorldSim& sim);

}  // namespace Korvane
