// Measures the trading economy: a crowd of fresh traders buy, sail straight and sell on fresh
// markets, as fast as the machine allows.
#pragma once

#include <string>

namespace Korvane {

// Voyages and profits by distance, good and route. The same arguments give the same report, but for
// the computation time in its first line.
std::string RunBatch(int days, int botCount, int seed);

}  // namespace Korvane
