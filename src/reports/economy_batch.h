// Measures the trading economy: a crowd of fresh traders buy, sail straight and sell on fresh
// markets, as fast as the machine allows.
#pragma once

#include "core/ordered_map.h"
#include "simulation/core/per_good.h"
#include "simulation/core/port_state.h"

#include <deque>
#include <string>
#include <vector>

namespace Korvane {

class WorldSim;

// While it lives, the world trades on fresh markets: its port states, the goods on their way to
// each port and the voyages found to have no way are kept aside, and the markets count their own
// days from 0. All of it comes back when the guard ends, also when the run that it guards fails.
class FreshMarkets {
public:
    explicit FreshMarkets(WorldSim& sim);
    ~FreshMarkets();
    FreshMarkets(const FreshMarkets&) = delete;
    FreshMarkets& operator=(const FreshMarkets&) = delete;

private:
    WorldSim& sim;
    std::deque<PortState> states;
    std::vector<PortState*> stateOfPort;
    std::vector<PerGood<int>> inbound;
    TextSet unreachable;
    TextSet seaNo;
};

// Voyages and profits by distance, good and route, on fresh markets of `sim` (see FreshMarkets).
// The bots join no list of the world. What their trades add to its ledgers stays, so that a
// second batch adds to the first; the fame, dues and losses that the report prints start again
// from 0. Worlds of one seed give the same report, but for the computation time in its first line.
std::string RunBatch(WorldSim& sim, int days, int botCount);

}  // namespace Korvane
