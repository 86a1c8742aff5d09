/*
 * Prints tables about ships and sea lanes without changing the world it is given. GalleyCompare
 * plans voyages month by month for made-up hulls and captains, with one GalleyRow for each pairing
 * of the two. SpeedTable needs no world: it loads a test captain's ship and multiplies hull speed
 * by wind. LaneDiag reads the lane prices, first as a grid of regions and then along chosen paths.
 * Both reports that use lanes check that these are ready before they ask for routes or prices.
 */
#include "reports/sea_studies.h"

#include "core/format.h"
#include "core/text.h"
#include "model/capacities.h"
#include "model/ship_classes.h"
#include "model/wind.h"
#include "navigation/chart.h"
#include "navigation/sea_routes.h"
#include "reports/sandbox.h"
#include "simulation/core/base_prices.h"
#include "simulation/core/market_tables.h"
#include "simulation/shipping/port_search.h"

namespace Korvane {
namespace {

using NamePair = std::pair<std::string_view, std::string_view>;

// Figures for this study alone, independent of the ship classes in Eco. Note that GalleyRow passes
// rating before speed to the voyage profile.
struct StudyHull {
    const char* name;
    float speed;
    float rating;
    bool oared;
    bool lateen;
    float provisionDays;
};
constexpr StudyHull StudyHulls[] = {{"galleass", 0.85f, 0.45f, true, false, 30},
                                    {"galleass_t (Flanders galley)", 0.85f, 0.58f, true, false, 30},
                                    {"galleon", 0.85f, 0.8f, false, false, 75},
                                    {"carrack", 0.8f, 0.85f, false, false, 150}};
// With the level of all their skills.
constexpr std::pair<const char*, float> StudyCaptains[] = {
    {"weak", 0.1f}, {"average", 0.5f}, {"skilled", 0.9f}};
constexpr NamePair GalleyVoyages[] = {{"genova", "londres"},
                                      {"venezia", "amberes"},
                                      {"genova", "lisboa"},
                                      {"marsella", "alexandria"}};
constexpr NamePair LanePaths[] = {
    {"Iberia", "India"},       {"Iberia", "East Asia"},          {"Caribbean", "India"},
    {"Eastern Med", "Arabia"}, {"Northern Europe", "Caribbean"}, {"Iberia", "Eastern Med"}};
constexpr int MonthsInYear = Count(GameClock::Months);

// The gain from rowing in bursts, averaged over burst and rest.
float OarFactor(float skill) {
    const float burst = skill * 60 + 25;
    const float rest = Max(150 - skill * 100, 35);
    return (skill * 0.35f + 0.45f) * burst / (burst + rest) + 1;
}

std::string GalleyRow(const Chart& chart, int from, int to, const StudyHull& hull,
                      std::string_view captain, float skill) {
    const float oars = hull.oared ? OarFactor(skill) : 1;
    // Skill quickens the ship and stretches her stores. The galleass under the average captain
    // makes 0.85 * 1.06 * 0.95 * 1.22, about 1.05, and her 30 days become 30 / 0.85, about 35. The
    // cap keeps long-provisioned hulls within what the planner counts as endless.
    VoyageTerms terms{.profile = {hull.rating, hull.speed * (1 + 0.12f * skill) * 0.95f * oars,
                                  hull.oared, hull.lateen},
                      .provisionDays = Min(hull.provisionDays / (1 - 0.3f * skill),
                                           SeaRoutes::EndlessProvisionDays)};
    // The widths, 40 for the label and 5 for a month, must match the heading in GalleyTable, or
    // the columns drift apart.
    std::string row =
        Format("{0,-40}", Format("{0} / {1} D{2:0}", hull.name, captain, terms.provisionDays));
    // Months count from 1. The same terms are used again with just the month changed, so the
    // differences along a row come from the season.
    for (terms.month = 1; terms.month <= MonthsInYear; ++terms.month) {
        const RoutePlan plan = SeaRoutes::Plan(chart, from, to, terms, SeaRoutes::SafeRatio);
        row += plan.ok ? Format("{0,5:0}", plan.days) : "    -";
    }
    return row + "\n";
}

std::string GalleyTable(const Chart& chart, const PortData& from, const PortData& to) {
    std::string text = Format(
        "=== {0} -> {1} (days; '-' = no safe route; D = days between port calls) ===\n{2,-40}",
        from.id, to.id, "hull / captain");
    for (int month = 1; month <= MonthsInYear; ++month) {
        text += Format("{0,5}", SeaRoutes::MonthName(month));
    }
    text += "\n";
    for (const StudyHull& hull : StudyHulls) {
        for (const auto& [captain, skill] : StudyCaptains) {
            text += GalleyRow(chart, from.index, to.index, hull, captain, skill);
        }
    }
    return text + "\n";
}

std::string SpeedRow(const ShipClass& cls, float load) {
    Captain captain = TestCaptain("spd", {cls.id});
    captain.skills.v.fill(0);
    // Cargo goes aboard before SpeedMul is asked, so that the load counts in the hull speed. The
    // share is of Hold, while the row prints the cargo against HoldGross, so the two numbers may
    // differ at 100%.
    captain.cargo["wine"] = RoundToInt(load * static_cast<float>(Hold(captain)));
    const float hull = SpeedMul(captain);
    std::string row = Format("{0,-9} load {1,3:0}% (cargo {2}/{3}) hull x{4:0.00}: ", cls.name,
                             load * 100, captain.CargoUsed(), HoldGross(captain), hull);
    for (const float wind : {0.05f, 0.3f, 0.6f, 0.9f}) {
        row += Format(" ws{0:0.00}[", wind);
        for (const float course : {0.0f, 90.0f, 180.0f}) {
            // Hull factor times a day's distance times the wind factor. Four winds by three
            // courses give twelve figures to a row.
            row += Format("{0:0} ", hull * UnitsPerSeaDay *
                                        Wind::WorldMul(0, wind, course, AllOared(captain), false));
        }
        row += "]";
    }
    return row + "\n";
}

std::string HopTable(const WorldSim& sim, const LanePrices& lanes) {
    // The first port met in a region stands for the whole of it, since try_emplace ignores later
    // ones. Rows and columns walk this same map, which is why the columns need no headings.
    OrderedMap<std::string, const PortData*> firstPorts;
    for (const PortData& port : sim.ports) {
        firstPorts.try_emplace(port.region, &port);
    }
    std::string text = "REGION HOPS (neighbour regions are joined by a lane):\n";
    for (const auto& [region, from] : firstPorts) {
        text += Format("  {0,-32}", region);
        for (const auto& [other, to] : firstPorts) {
            const auto hops = lanes.RegionHops(*from, *to);
            // No value means that the lanes do not join the two regions.
            text += hops ? Format(" {0,2:0}", *hops) : "  -";
        }
        text += "\n";
    }
    return text + "  columns in the order of the rows above\n";
}

std::string PathLine(const WorldSim& sim, const LanePrices& lanes, const NamePair& regions) {
    const auto portsOf = [&sim](std::string_view name) {
        // Matches a part of the region's name, so a short name may take in several regions. The
        // first port found then serves as the end of the path.
        return PortsWhere(sim,
                          [name](const PortData& port) { return Contains(port.region, name); });
    };
    const PortList starts = portsOf(regions.first);
    const PortList ends = portsOf(regions.second);
    if (starts.empty() || ends.empty()) {
        return Format("  path {0} -> {1}: no ports\n", regions.first, regions.second);
    }
    const PortData& from = *starts.front();
    const PortData& to = *ends.front();
    return Format("  path {0} -> {1}: lane {2:0} km; regions: {3}; danger x{4:0.00}\n", from.id,
                  to.id, lanes.Km(from, to).value_or(-1),
                  Join(lanes.RegionsAlong(from, to), " > ",
                       [](const PortData* port) { return port->region; }),
                  lanes.PathDanger(from, to));
}

}  // namespace

std::string GalleyCompare(const WorldSim& sim) {
    if (!sim.chart->lanes.Ready()) return "lanes not ready yet";
    std::string text;
    for (const auto& [fromId, toId] : GalleyVoyages) {
        const PortData* from = Port(sim, fromId);
        const PortData* to = Port(sim, toId);
        if (from && to) text += GalleyTable(*sim.chart, *from, *to);
    }
    return text;
}

std::string SpeedTable() {
    std::string text =
        "Speed in km per calendar day (20 real s). Wind: calm 0.05, light 0.3, normal 0.6, strong "
        "0.9; course: upwind 0 deg / beam 90 / downwind 180.\nHull speed x = Eco speed * load "
        "penalty; full crew, no skills, no gear. 1 map unit ~ 1 km.\n";
    for (const ShipClass& cls : Eco::Ships()) {
        for (const float load : {0.0f, 0.5f, 1.0f}) {
            text += SpeedRow(cls, load);
        }
    }
    return text;
}

std::string LaneDiag(const WorldSim& sim) {
    // Relies on the order of the PriceDistance values: the modes from LaneByPathDanger onwards
    // pass, so a new mode must be placed with this test in mind.
    if (!sim.chart->lanes.Ready() || LanePrice < PriceDistance::LaneByPathDanger) return "";
    const LanePrices& lanes = EnsureLanePrice(sim);
    // Asking for the prices does not guarantee them, so the result is tested before the tables
    // read it.
    if (!lanes.Built()) return "";
    std::string text = HopTable(sim, lanes);
    for (const NamePair& regions : LanePaths) {
        text += PathLine(sim, lanes, regions);
    }
    return text;
}

}  // namespace Korvane
