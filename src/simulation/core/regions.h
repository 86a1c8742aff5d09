// The fourteen sea regions: which border which, how dangerous each is, and where nations call home.
// The empty name is no region.
#pragma once

#include "model/sea_regions.h"

#include <array>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace Korvane {

struct PortData;

using RegionBorder = std::pair<std::string_view, std::string_view>;

inline constexpr std::array<std::string_view, 14> AllRegions = {
    Region::Iberia,       Region::WestMed,       Region::CentralMed, Region::EastMed,
    Region::NorthEurope,  Region::WestAfrica,    Region::EastAfrica, Region::Arabia,
    Region::India,        Region::SoutheastAsia, Region::EastAsia,   Region::Caribbean,
    Region::SouthAmerica, Region::NorthAtlantic,
};

// The waters in which captains start, and the borders within them.
inline constexpr std::array<std::string_view, 5> NoobZone = {
    Region::Iberia, Region::WestMed, Region::CentralMed, Region::EastMed, Region::NorthEurope,
};
inline constexpr std::array<RegionBorder, 4> ZoneAdj = {{
    {Region::Iberia, Region::WestMed},
    {Region::Iberia, Region::NorthEurope},
    {Region::WestMed, Region::CentralMed},
    {Region::CentralMed, Region::EastMed},
}};

// The distance between regions that no chain of borders joins.
inline constexpr int UnreachableHops = 9;

// Extra factors of RegionCoef, by region.
inline std::map<std::string, float> RegionPvp;
inline std::map<std::string, float> RegionWar;

bool InNoobZone(std::string_view region);

// The borders crossed from `a` to `b`; 0 when either is no region.
int RegDist(std::string_view a, std::string_view b);
// The same without leaving the starting waters.
int ZoneDist(std::string_view a, std::string_view b);

// Empty for a culture outside Europe and the Levant.
std::string_view CultureHomeRegion(std::string_view culture);

// Whether the region's name contains one of `keys`.
bool RegionHas(std::string_view region, std::initializer_list<std::string_view> keys);

// How dangerous a port's waters are: 1 in Europe, up to 2.6.
float RegionRisk(const PortData& port);
float PairRisk(const PortData& a, const PortData& b);
// The factor by which passing through a port's region raises a price.
float RegionCoef(const PortData& port);

bool CoreEurope(const PortData& port);
bool Undeveloped(const PortData& port);

// The short key by which the taste tables name a region; empty for an unknown one.
std::string_view RK(std::string_view region);

}  // namespace Korvane
