// Fashion: goods cost more, and are stocked deeper, where they are exotic or in season.
#pragma once

#include <string_view>

namespace Korvane {

class WorldSim;
struct GoodDef;
struct PortData;

inline bool Taste = false;       // prices follow TasteMul
inline bool TasteSeason = true;  // tastes rise and fall with the season
inline float TasteCat = 0;       // above 0, the weight of a culture's taste for a group of goods
inline float DemandVol = 0;      // above 0, how strongly stocks follow demand
inline constexpr float DemandVolMax = 2;

// How a region values what comes from another. Both are keys as RK gives them.
float RegionTaste(std::string_view baseKey, std::string_view originKey);
float CultureTaste(std::string_view culture, int group);
// How much tastes for a group of goods count in this port today.
float TasteSeasonW(const WorldSim& sim, const PortData& port, int group);

float TasteMul(const WorldSim& sim, const PortData& port, const GoodDef& good);
float DemandVolMul(const WorldSim& sim, const PortData& port, const GoodDef& good);

}  // namespace Korvane
