/*
 * Answers questions about regions by name: how many borders lie between two of them, how risky one
 * is and which is a culture's home. Distances come from two border lists, RegEdges and ZoneAdj,
 * each turned into a ShortestPaths table on first use. Risk comes from the Traits table by
 * matching parts of the name, and PairRisk, RegionCoef and CoreEurope build on it.
 */
#include "simulation/core/regions.h"

#include "core/lists.h"
#include "core/ordered_map.h"
#include "core/text.h"
#include "model/port_data.h"
#include "simulation/core/shortest_paths.h"

#include <algorithm>
#include <span>

namespace Korvane {

namespace {

constexpr float RiskScale = 0.15f;
// Used for a region that matches no row of Traits; it lies between the core and the far regions.
constexpr float UnknownRisk = 1.5f;

constexpr std::array<RegionBorder, 17> RegEdges = {{
    {Region::Iberia, Region::WestMed},
    {Region::Iberia, Region::NorthEurope},
    {Region::Iberia, Region::WestAfrica},
    {Region::Iberia, Region::NorthAtlantic},
    {Region::Iberia, Region::Caribbean},
    {Region::WestMed, Region::CentralMed},
    {Region::CentralMed, Region::EastMed},
    {Region::WestAfrica, Region::EastAfrica},
    {Region::WestAfrica, Region::SouthAmerica},
    {Region::WestAfrica, Region::Caribbean},
    {Region::EastAfrica, Region::Arabia},
    {Region::EastAfrica, Region::India},
    {Region::Arabia, Region::India},
    {Region::India, Region::SoutheastAsia},
    {Region::SoutheastAsia, Region::EastAsia},
    {Region::NorthAtlantic, Region::NorthEurope},
    {Region::Caribbean, Region::SouthAmerica},
}};

// A region is recognised by a part of its English or its Russian name. The first match counts.
struct RegionTraits {
    std::string_view english;
    std::string_view russian;
    std::string_view key;
    float risk;
};
constexpr float CoreRisk = 1;
constexpr std::array<RegionTraits, 14> Traits = {{
    {"Iberia", "Иберия", "IB", CoreRisk},
    {"Northern Europe", "Северная Европа", "NE", CoreRisk},
    {"North Atlantic", "Северная Атлантика", "NA", CoreRisk},
    {"Western Med", "Западное Средиземноморье", "WM", CoreRisk},
    {"Central Med", "Центральное Средиземноморье", "CM", CoreRisk},
    {"Eastern Med", "Восточное Средиземноморье", "EM", 1.1f},
    {"Arabia", "Аравия", "AR", 1.8f},
    {"Caribbean", "Карибы", "CA", 1.8f},
    {"West Africa", "Западная Африка", "WA", 2.0f},
    {"South America", "Южная Америка", "SA", 2.0f},
    {"East Africa", "Восточная Африка", "EA", 2.2f},
    {"India", "Индия", "IN", 2.2f},
    {"Southeast", "Юго-Восточная", "SE", 2.5f},
    {"East Asia", "Восточная Азия", "EAs", 2.6f},
}};

constexpr std::array<std::pair<std::string_view, std::string_view>, 8> HomeRegions = {{
    {"portuguese", Region::Iberia},
    {"spanish", Region::WestMed},
    {"italian", Region::WestMed},
    {"ottoman", Region::EastMed},
    {"english", Region::NorthEurope},
    {"french", Region::NorthEurope},
    {"dutch", Region::NorthEurope},
    {"swedish", Region::NorthEurope},
}};

// Past the last region for an unknown name.
int RegionIndex(std::string_view region) {
    return static_cast<int>(std::ranges::find(AllRegions, region) - AllRegions.begin());
}

// Every border has length 1, so a path's length is its number of crossings. Names in the list must
// be in AllRegions, whose positions number the nodes.
ShortestPaths HopsOver(std::span<const RegionBorder> borders) {
    std::vector<ShortestPaths::Edge> edges;
    for (const auto& [a, b] : borders) {
        edges.push_back({RegionIndex(a), RegionIndex(b), 1});
    }
    return {static_cast<int>(AllRegions.size()), edges};
}

int Hops(const ShortestPaths& paths, std::string_view a, std::string_view b) {
    // Equal names are settled before any lookup, so this holds even for names outside AllRegions.
    if (a == b) {
        return 0;
    }
    // Regions with no path between them get UnreachableHops.
    return static_cast<int>(paths.Length(RegionIndex(a), RegionIndex(b)).value_or(UnreachableHops));
}

}  // namespace

bool InNoobZone(std::string_view region) {
    return IsAmong(region, NoobZone);
}

// An empty name on either side gives 0, the same as one region. Iberia to the eastern
// Mediterranean is 3, by way of the western and central parts.
int RegDist(std::string_view a, std::string_view b) {
    // Built on the first call and kept, since the borders are constant.
    static const ShortestPaths regDist = HopsOver(RegEdges);
    return a.empty() || b.empty() ? 0 : Hops(regDist, a, b);
}

// Like RegDist but over ZoneAdj, and without its special case for a single empty name.
int ZoneDist(std::string_view a, std::string_view b) {
    static const ShortestPaths zoneDist = HopsOver(ZoneAdj);
    return Hops(zoneDist, a, b);
}

// A culture that is not in the table gives an empty view, so callers must expect one.
std::string_view CultureHomeRegion(std::string_view culture) {
    for (const auto& [homeCulture, region] : HomeRegions) {
        if (homeCulture == culture) {
            return region;
        }
    }
    return {};
}

bool RegionHas(std::string_view region, std::initializer_list<std::string_view> keys) {
    return std::ranges::any_of(keys, [&](std::string_view key) { return Contains(region, key); });
}

// Rows are tried in table order, so a new row whose text is also part of another region's name
// must be placed with care.
float RegionRisk(const PortData& port) {
    for (const RegionTraits& traits : Traits) {
        if (RegionHas(port.region, {traits.english, traits.russian})) {
            return traits.risk;
        }
    }
    return UnknownRisk;
}

// The more dangerous end decides for the whole trip.
float PairRisk(const PortData& a, const PortData& b) {
    return std::max(RegionRisk(a), RegionRisk(b));
}

float RegionCoef(const PortData& port) {
    // Scales the excess over 1: risk 1 gives 1, risk 2 gives 1.15 and an unknown region 1.075.
    // Regions without an entry in RegionPvp or RegionWar are multiplied by 1.
    const float coefficient = (RegionRisk(port) - 1) * RiskScale + 1;
    return coefficient * ValueOr(RegionPvp, port.region, 1) * ValueOr(RegionWar, port.region, 1);
}

bool CoreEurope(const PortData& port) {
    // Exact comparison works because the risk is a copy of the same constant, never a computed
    // value.
    return RegionRisk(port) == CoreRisk;
}

bool Undeveloped(const PortData& port) {
    // The bare word for Africa covers both its western and eastern regions.
    return RegionHas(port.region,
                     {"Africa", "Африка", "Caribbean", "Карибы", "South America", "Южная Америка"});
}

// Looks only for the English part, unlike RegionRisk, and returns an empty key when nothing
// matches.
std::string_view RK(std::string_view region) {
    for (const RegionTraits& traits : Traits) {
        if (RegionHas(region, {traits.english})) {
            return traits.key;
        }
    }
    return {};
}

}  // namespace Korvane
