/*
 * Answers how far a captain may trade, and changes nothing. TradeAllowed joins two limits of
 * skill: Navigation, as rings of regions or a radius, and Haggling, as a number of region borders.
 * SupplyReach and RangeUnits give the limits of provisions and hulls as plain numbers;
 * TradeAllowed does not consult them, so a caller has to compare them with the leg itself.
 */
#include "simulation/shipping/trade_reach.h"

#include "model/provisions.h"
#include "model/sea_regions.h"
#include "model/ship_classes.h"
#include "simulation/core/distance.h"
#include "simulation/core/navigation_level.h"
#include "simulation/core/regions.h"
#include "simulation/core/world_sim.h"
#include "simulation/shipping/shipping_state.h"

namespace Korvane {

namespace {

// Below this much Navigation a trader keeps to the region he is in.
constexpr float NavigationToLeaveRegion = 0.2f;
// Supply reach goes in steps of this many days, so that like fleets share their routes.
constexpr float SupplyStep = 5;

struct HopsBelow {
    float points;
    int hops;
};
constexpr HopsBelow HopTable[] = {{30, -1}, {45, 0},  {60, 1},  {75, 2},   {90, 3},
                                  {100, 4}, {105, 5}, {110, 6}, {115, 11}, {120, 12}};
constexpr int AnyHops = 999;

constexpr std::pair<std::string_view, float> HullRanges[] = {
    {"fusta", 1800},  {"kalite", 2000}, {"kadirga", 3000},         {"reale_fr", 3000},
    {"galley", 3000}, {"mahone", 3500}, {"galeazza_venice", 3500}, {"galleass", 3500},
    {"sloop", 3500},  {"sambuk", 5000}, {"xebec", 6000},           {"caravel", 8000},
};

bool NearStart(std::string_view home, std::string_view region) {
    return ZoneDist(home, region) <= 1;
}

// Where a trader may go before he has reached the first level of navigation.
bool InHomeWaters(const Captain& captain, std::string_view home, const PortData& port) {
    if (NearStart(home, port.region)) return true;
    if (!InNoobZone(port.region)) return false;
    const bool mediterranean = port.region != Region::Iberia && port.region != Region::NorthEurope;
    // Beyond the regions near home he needs a port of his own culture; an Ottoman does not, except
    // in Iberia and North Europe.
    return port.culture == captain.culture || (captain.culture == "ottoman" && mediterranean);
}

bool WithinRing(const WorldSim& sim, const Captain& captain, const PortData& from,
                const PortData& to) {
    const int level = NavOf(sim, captain);
    // From level 1 on, only the destination's ring counts: level 2 opens West Africa and the
    // Caribbean but not Southeast Asia, which needs 4.
    if (level > 0) return level >= RegLevel(to.region);
    const BotNotes* notes = Find(sim.shipping->bots, captain.id);
    const bool knowsHome = notes && !notes->botHomeReg.empty();
    // Without a noted home the region of departure stands in, so his home waters move with him.
    return InHomeWaters(captain, knowsHome ? notes->botHomeReg : from.region, to);
}

bool WithinRadius(const Captain& captain, const PortData& from, const PortData& to) {
    return DockDist(from, to) <= TradeRadius(captain) &&
           (from.region == to.region || captain.Sk(Skill::Navigation) >= NavigationToLeaveRegion);
}

}  // namespace

float TradeSkillPts(const Captain& captain) {
    return static_cast<float>(Round(captain.Sk(Skill::Haggling) * 100 * 100.0) / 100);
}

int TradeSkillMaxHops(float tradeSkill) {
    for (const HopsBelow& row : HopTable) {
        // The 0.001 lets a skill that float arithmetic left just under a threshold count as
        // reaching it: 45 points give 1 hop, 44.9 give 0.
        if (tradeSkill + 0.001f < row.points) return row.hops;
    }
    return AnyHops;
}

int RegionHops(std::string_view a, std::string_view b) {
    return a.empty() || b.empty() ? 99 : RegDist(a, b);
}

bool TradeHopOk(const Captain& captain, const PortData& from, const PortData& to) {
    if (!TradeSkillHops || from.region.empty() || to.region.empty()) return true;
    return Max(TradeSkillMaxHops(TradeSkillPts(captain)), 0) >= RegionHops(from.region, to.region);
}

float TradeRadius(const Captain& captain) {
    // Runs from 1000 units with no Navigation, through 4000 at 0.5, to 7000 from 1 on.
    return 1000 + 6000 * Clamp01(captain.Sk(Skill::Navigation));
}

int RegLevel(std::string_view region) {
    if (InNoobZone(region)) return 1;
    if (region == Region::WestAfrica || region == Region::Caribbean) return 2;
    if (region == Region::SoutheastAsia) return 4;
    return region == Region::EastAsia ? 5 : 3;
}

bool TradeAllowed(const WorldSim& sim, const Captain& captain, const PortData& from,
                  const PortData& to) {
    const bool inReach =
        RegionReach ? WithinRing(sim, captain, from, to) : WithinRadius(captain, from, to);
    return inReach && TradeHopOk(captain, from, to);
}

float SupplyReach(const Captain& captain) {
    const float days = MaxSupplyDaysFor(captain);
    if (!ProvModel) {
        // Full Provisioning stretches 14 days to 20, as 14 / 0.7; skill above 1 lowers the divisor
        // no further.
        const float thrift = 1 - 0.3f * Min(captain.Sk(Skill::Provisioning), 1);
        return ProvMul * Max(days / thrift, SupplyStep);
    }
    // Goes to the nearest step: with a ProvMul of 1, 22 days give 20 and 23 give 25. The result is
    // never below 5.
    return Max(SupplyStep * Round(ProvMul * Max(days, SupplyStep) / SupplyStep), SupplyStep);
}

float RangeUnits(const Captain& captain) {
    // Stays at this for a fleet without a listed hull; a sloop beside a caravel brings it down to
    // 3500.
    float shortest = NoRangeLimit;
    for (const ShipPtr& ship : captain.ships) {
        const std::string base = Eco::Base(ship->cls);
        for (const auto& [hull, range] : HullRanges) {
            if (hull == base) shortest = Min(shortest, range);
        }
    }
    return shortest;
}

}  // namespace Korvane
