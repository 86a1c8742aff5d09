// While the world stands still, as it does while the server writes its players' news, the mid price
// and trend of each good in a few markets can be worked out once and then only read, from any
// number of threads: every captain in a port is shown the same mid prices. A price at another
// stock is still worked out, but from what the hold keeps of the rest.
#pragma once

#include "simulation/core/per_good.h"

#include <optional>
#include <vector>

namespace Korvane {

class WorldSim;
struct PortData;

// What the price of a good in a port is worked out from besides its stock, for a market that
// stands still. A purchase prices each lot after the first at the stock that it leaves.
struct PriceFactors {
    float equilibrium = 1;  // Equil
    float base = 0;         // the good's price by the port's taste for it
    float season = 1;
    float distance = 1;  // DistMul
    float need = 1;
    float taste = 1;  // TasteMul, when tastes count
};

struct HeldMarket {
    PerGood<float> mid;    // at the port's present stock
    PerGood<float> trend;  // as TrendOf returns it
    PerGood<PriceFactors> factors;
    bool twinned = false;
    PerGood<float> twin;  // the twin port's price at its own stock, when there is a twin
};

// By port index; empty while nothing is held.
using HeldPrices = std::vector<std::optional<HeldMarket>>;

// Holds the prices of these ports' markets until the hold ends. Holding moves their trends on, so
// that reading them afterwards writes nothing. Nothing that changes a stock, a level, a need or the
// clock may run while it lasts. Made and ended on the world's thread.
class PriceHold {
public:
    PriceHold(WorldSim& sim, const std::vector<const PortData*>& ports);
    ~PriceHold();
    PriceHold(const PriceHold&) = delete;
    PriceHold& operator=(const PriceHold&) = delete;

private:
    WorldSim& sim;
};

}  // namespace Korvane
