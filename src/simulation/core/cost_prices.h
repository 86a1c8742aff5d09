// The second model of base prices: what it costs to bring a good from its maker, by the days at sea
// and the security of the waters on the way.
#pragma once

#include <string_view>

namespace Korvane {

class WorldSim;
struct GoodDef;
struct PairInfo;
struct PortData;

inline bool NewPrice = false;   // use this model, and reprice when a region's security changes
inline bool NewPrice2 = false;  // its variant with a fixed cost for each day

// Each of these takes effect when above 0.
namespace CostModel {
inline float BuyMul = 0;    // the variant's mark-up at the maker
inline float PriceMul = 0;  // the variant's overall factor
inline float MCheap = 0;    // the margin on the cheapest common good...
inline float MDear = 0;     // ...rising to this on the dearest
}  // namespace CostModel

float NewBaseMul(const WorldSim& sim, const PortData& port, const GoodDef& good);

// The trip from the nearest other port that makes and trades the good; null when there is none.
const PairInfo* GetPair(const WorldSim& sim, const PortData& port, const GoodDef& good);

// The trader's margin, and the share of its worth that a day at sea costs.
float MulOf(const GoodDef& good);
float RhoOf(const GoodDef& good);
// The surcharge for passing through a region.
float ZoneCoefOf(const WorldSim& sim, std::string_view region);

// Works out every port's base multipliers again, keeping each port's own spread.
void RefreshPrices(WorldSim& sim);

}  // namespace Korvane
