// How dear a good is in a port compared with the catalogue, by its distance from the nearest maker.
#pragma once

#include <array>
#include <optional>

namespace Korvane {

class WorldSim;
struct GoodDef;
struct PortData;

inline constexpr int PriceClassCount = 6;

// How the distance to a maker is measured.
enum class PriceDistance {
    Straight,
    LaneByEndRisk,
    RiskWeightedLanes,
    LaneByPathDanger,
    RegionHops
};
inline PriceDistance LanePrice = PriceDistance::Straight;

// The lane distance that gives the full multiplier, and its optional replacement by class.
inline constexpr float LanePriceDiv = 26000;
inline std::optional<std::array<float, PriceClassCount>> LanePriceDivC;
// A bit for each class whose price goes on rising, up to NoCapMax times that distance.
inline int NoCapMask = 0;
inline constexpr float NoCapMax = 3;

// The curve of price over distance goes by PriceClass instead of by kind.
inline bool GeoClasses = false;

// By kind: a surcharge for each 1000 units beyond DistFree.
inline std::array<float, 3> DistAlpha = {0, 0, 0};
inline constexpr std::array<float, 3> DistFree = {0, 1500, 3000};

// Whether the world cannot start yet, because prices need lanes that are still being built.
bool WorldWaitsForLanes(const WorldSim& sim);

float BaseMul(const WorldSim& sim, const PortData& port, const GoodDef& good);

// 0 to 2 for common goods made everywhere, in several regions and in one; 3 for rare goods; 4 and 5
// for unique goods of several ports and of one.
int PriceClass(const WorldSim& sim, const GoodDef& good);

float MakerDist(const WorldSim& sim, const PortData& port, const GoodDef& good);
// The sea days that a cargo needs from the nearest maker, at most 60.
float MakerDays(const WorldSim& sim, const PortData& port, const GoodDef& good);
float DistMul(const WorldSim& sim, const PortData& port, const GoodDef& good);

}  // namespace Korvane
