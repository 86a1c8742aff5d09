/*
 * Turns regional, cultural and seasonal tastes into a multiplier for a good at a port, and into a
 * factor for the volume of demand. The regional part depends on where the good's nearest maker
 * lies and is cached per port and good; TasteMul joins it with the culture's liking and the
 * season. DemandVolMul adds the season of the good itself and caches its result for one game day.
 */
#include "simulation/core/tastes.h"

#include "core/lists.h"
#include "simulation/core/market_tables.h"
#include "simulation/core/prices.h"
#include "simulation/core/regions.h"
#include "simulation/core/world_sim.h"

#include <algorithm>

namespace Korvane {

namespace {

// By kind: the weight of the regional taste, and of the culture's taste for the group.
constexpr std::array<float, KindCount> TasteW = {0, 0.5f, 1};
// By kind: how strongly a culture's liking for a group counts in TasteMul, apart from its share in
// the regional taste.
constexpr std::array<float, KindCount> CatClassMul = {1, 2, 3};
constexpr float TasteLo = 0.7f;
constexpr float TasteHi = 1.6f;

using Keys = std::vector<std::string_view>;

// These lists are copied into the tables below during start-up. Objects in one source file are
// initialised in order of definition, so both must stay above the tables that use them.
const Keys EuropeK = {"IB", "WM", "CM", "NE", "NA"};
const Keys EuropeLike = {"IB", "WM", "CM", "NE", "NA", "EM"};

// The order is fixed by the columns of `byGroup`, which a good's group number indexes directly.
enum Group { Provisions, Fruit, Drinks, Spices, Textiles, NavalStores, Metals, Crafts };

// `buyers` holds keys for the port's region and `origins` keys for the region of the good's
// nearest maker, both in the form that RK returns.
struct OriginTaste {
    Keys buyers;
    Keys origins;
    float value;
};
// The first row that matches counts.
const std::vector<OriginTaste> OriginTastes = {
    {EuropeK, {"IN", "SE", "EAs"}, 1.3f},
    {EuropeK, {"AR", "EM", "CA", "SA", "WA"}, 1.15f},
    {{"EM"}, {"IN", "SE"}, 1.3f},
    {{"AR", "EA"}, {"IN"}, 1.3f},
    {{"IN", "SE", "EAs"}, {"CA", "SA"}, 1.3f},
    {{"CA", "SA", "WA"}, EuropeK, 1.3f},
    {{"EM", "AR", "EA", "IN", "SE", "EAs"}, EuropeLike, 1.15f},
    {{"EM", "EA", "IN"}, {"AR", "EAs"}, 1.15f},
    {{"AR"}, {"EAs", "SE", "EA"}, 1.15f},
    {{"AR"}, {"CA", "SA"}, 0.9f},
    {{"SE"}, {"IN", "EAs"}, 1.15f},
    {{"EAs"}, {"SE", "IN"}, 1.15f},
    {{"CA", "SA"}, {"EAs"}, 1.15f},
    {{"CA", "SA"}, {"IN"}, 0.85f},
    {{"CA", "SA"}, {"SE"}, 0.9f},
    {{"CA"}, {"AR"}, 0.9f},
    {{"WA"}, {"EM", "IN", "AR"}, 1.15f},
};
// Europe and the Levant think little of their own region's goods.
constexpr float HomeTaste = 0.9f;

// One number for each Group, in the enum's order; 1 is indifference.
struct GroupTastes {
    std::string_view culture;
    std::array<float, 8> byGroup;
};
// clang-format off
constexpr std::array<GroupTastes, 13> CultureTastes = {{
    //                         drinks spices textiles stores metals crafts
    {"portuguese",      {1, 1, 1,     1.15f, 1,       0.95f, 1,     1.1f}},
    {"spanish",         {1, 1, 1.1f,  1,     1,       1,     0.95f, 1.15f}},
    {"english",         {1, 1, 1,     1.1f,  1.1f,    1,     1,     1}},
    {"french",          {1, 1, 1.15f, 1,     1,       0.95f, 1,     1.15f}},
    {"dutch",           {1, 1, 1,     1.15f, 1,       1,     1,     1.1f}},
    {"italian",         {1, 1, 1,     1.1f,  1,       1,     1,     1.1f}},
    {"swedish",         {1, 1, 1.1f,  1.15f, 1,       1,     0.95f, 1}},
    {"ottoman",         {1, 1, 1.1f,  1.15f, 1.15f,   1,     1,     1}},
    {"arab",            {1, 1, 1,     1.15f, 1.1f,    1,     1,     1.1f}},
    {"indian",          {1, 1, 1,     1,     0.95f,   1,     1.15f, 1.1f}},
    {"southeast_asian", {1, 1, 1,     1,     1.1f,    1,     1.15f, 1}},
    {"chinese",         {1, 1, 1,     0.95f, 1,       1,     1.2f,  1.1f}},
    {"japanese",        {1, 1, 1,     1,     1,       1,     1.2f,  1.1f}},
}};
// clang-format on

struct Fashion {
    std::vector<int> groups;
    Keys regions;
    // Scales the yearly wave before TasteSeasonW shifts and limits it.
    float amplitude;
    int peakDay;
};
const std::vector<Fashion> Fashions = {
    {{Textiles}, EuropeLike, 0.6f, 340},
    {{Drinks}, EuropeLike, 0.4f, 355},
    {{Spices}, EuropeLike, 0.4f, 320},
    {{Provisions}, {"IB", "WM", "CM"}, 0.5f, 60},
    {{Fruit}, EuropeLike, 0.6f, 200},
    {{Spices, Crafts}, {"AR", "IN", "EA", "SE"}, 0.5f, 275},
    {{Textiles, Crafts}, {"EAs"}, 0.4f, 30},
    {{Textiles, Metals, Crafts}, {"CA", "SA"}, 0.4f, 105},
};

// The cache entry carries no date, so nothing seasonal may go into it; callers apply the season
// afterwards.
float RegionalTaste(const WorldSim& sim, const PortData& port, const GoodDef& good) {
    std::optional<float>& cached = sim.tables->Of(port).tmCache[good];
    if (!cached) {
        const PortData* maker = sim.tables->Of(port, good).nearestMaker;
        // With no maker the origin is neutral, and the culture's taste still counts.
        const float origin = maker ? RegionTaste(RK(port.region), RK(maker->region)) : 1;
        // A Chinese port in East Asia whose metals come from the Caribbean gets 1.3 * 1.2 = 1.56,
        // within the limits.
        cached = std::clamp(origin * CultureTaste(port.culture, good.group), TasteLo, TasteHi);
    }
    return *cached;
}

}  // namespace

float RegionTaste(std::string_view baseKey, std::string_view originKey) {
    // Equal keys outside this list go on to the rows; Southeast Asia buying its own goods matches
    // none and gets 1.
    if (baseKey == originKey && IsAmong(baseKey, EuropeLike)) {
        return HomeTaste;
    }
    for (const OriginTaste& row : OriginTastes) {
        if (IsAmong(baseKey, row.buyers) && IsAmong(originKey, row.origins)) {
            return row.value;
        }
    }
    return 1;
}

float CultureTaste(std::string_view culture, int group) {
    const auto row = std::ranges::find(CultureTastes, culture, &GroupTastes::culture);
    // An unlisted culture is neutral. For a listed one, `at` throws if the group is outside 0 to
    // 7.
    return row == CultureTastes.end() ? 1 : row->byGroup.at(group);
}

float TasteSeasonW(const WorldSim& sim, const PortData& port, int group) {
    const std::string_view key = RK(port.region);
    for (const Fashion& fashion : Fashions) {
        if (IsAmong(group, fashion.groups) && IsAmong(key, fashion.regions)) {
            const float wave = YearWave(sim, port, fashion.peakDay);
            // The middle of the wave is 0.7, not 1. For textiles in Europe, with amplitude 0.6, a
            // wave of 1 gives 1.3, 0 gives 0.7, and -1 gives 0.1, which is raised to 0.3.
            return std::clamp(fashion.amplitude * wave + 0.7f, 0.3f, 1.3f);
        }
    }
    return 1;
}

float TasteMul(const WorldSim& sim, const PortData& port, const GoodDef& good) {
    const float season = TasteSeason ? TasteSeasonW(sim, port, good.group) : 1;
    float multiplier = 1;
    if (TasteCat > 0) {
        // Dislikes are dropped here: 0.95 counts as no liking. They can still lower the result
        // through the regional taste.
        const float liking = std::max(0.0f, CultureTaste(port.culture, good.group) - 1);
        multiplier = liking * (TasteCat * CatClassMul[good.kind]) * season + 1;
    }
    // The season stretches or shrinks the regional taste's distance from 1, and kind 0 ignores
    // that taste because its weight is 0. For Ottoman spices from India in the eastern
    // Mediterranean, the regional taste is 1.3 * 1.15 = 1.495. With kind 1, season 1 and TasteCat
    // 1, the result is (0.15 * 2 + 1) * (0.5 * 0.495 + 1), about 1.62.
    return multiplier * (season * TasteW[good.kind] * (RegionalTaste(sim, port, good) - 1) + 1);
}

float DemandVolMul(const WorldSim& sim, const PortData& port, const GoodDef& good) {
    PortTables& tables = sim.tables->Of(port);
    // A new day empties the port's whole cache, so changed settings show up in goods already
    // cached from the next day on.
    if (const int today = static_cast<int>(Days(sim)); today != tables.dvDay) {
        tables.dvCache = {};
        tables.dvDay = today;
    }
    std::optional<float>& cached = tables.dvCache[good];
    if (!cached) {
        // Only the excess over 1 counts, so a dull fashion can't cancel a good season.
        const float fashion = Taste ? std::max(0.0f, TasteMul(sim, port, good) - 1) : 0;
        const float season = std::max(0.0f, Season(sim, good, port) - 1);
        // With a taste of 1.2, a season of 0.9 and DemandVol at 0.5, this is 1 + 0.5 * (0.2 + 0) =
        // 1.1, unless DemandVolMax is lower.
        cached = std::clamp(1 + DemandVol * (fashion + season), 1.0f, DemandVolMax);
    }
    return *cached;
}

}  // namespace Korvane
