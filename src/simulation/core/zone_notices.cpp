/*
 * Turns the state of the zones into sentences for humans. WatchPlayerRegion speaks when a captain
 * moves into another region, OnZoneChange when the region around him changes, and ZoneText answers
 * for a single position. The two that speak go through every seat and find its region from the
 * captain's position.
 */
#include "simulation/core/zone_notices.h"

#include "core/format.h"
#include "core/log.h"
#include "navigation/seat.h"
#include "simulation/core/cost_prices.h"
#include "simulation/core/human_state.h"
#include "simulation/core/world_sim.h"

namespace Korvane {

namespace {

// Indexed by the number of the ZoneState, so the order must match that enum.
constexpr std::array<std::string_view, 4> ZoneStateNames = {"Green", "Neutral", "Yellow", "Red"};

std::string ChangeText(const std::string& region, ZoneState from, ZoneState to, float health) {
    if (to == ZoneState::Red) {
        return region +
               " is lawless: from the next day players may attack each other in these waters.";
    }
    if (to != ZoneState::Yellow) {
        return Format("{0} is calmer: security {1:0}%.", region, health);
    }
    if (from == ZoneState::Red) {
        return region +
               " is calmer, but PVP stays until security is above 80% at the end of a day.";
    }
    return "Unrest in " + region + ": more patrols and escorted convoys.";
}

}  // namespace

std::string ZoneText(const WorldSim& sim, Vec2 pos) {
    // Protection of the whole region is tested first, so it is what gets named even close to a
    // port there.
    if (sim.zones.IsNewbie(pos)) {
        return "Protected waters (starting region).";
    }
    if (sim.zones.InPortSafe(pos)) {
        return "Safe waters near a port: players cannot be attacked here.";
    }
    const std::string region(sim.zones.RegionOf(pos));
    return region + ": " + sim.zones.Describe(region) + ".";
}

void WatchPlayerRegion(WorldSim& sim) {
    for (const auto& seat : sim.seats) {
        const std::string_view region = sim.zones.RegionOf(seat->captain->pos);
        std::string& lastSeen = HumanOf(*seat).playerRegion;
        if (region == lastSeen) {
            continue;
        }
        // Stored before the test for trouble, so calm regions count as visits too. A captain who
        // leaves a troubled region for a calm one and comes back is warned again, while one who
        // stays hears it once.
        lastSeen = region;
        if (Zones::Troubled(sim.zones.StateOf(region))) {
            seat->Say("You enter " + lastSeen + ": " + sim.zones.Describe(region) + ".");
        }
    }
}

void OnZoneChange(WorldSim& sim, const std::string& region, ZoneState from, ZoneState to) {
    // Prices are refreshed before anyone is told, so the message never precedes them.
    if (NewPrice) {
        RefreshPrices(sim);
    }
    const float health = sim.zones.Health(region);
    if (sim.devLogFolder) {
        Log::Info("[Zones] {0}: {1} -> {2} (security {3:0}%)", region,
                  ZoneStateNames[static_cast<int>(from)], ZoneStateNames[static_cast<int>(to)],
                  health);
    }
    for (const auto& seat : sim.seats) {
        // Captains elsewhere hear nothing now; WatchPlayerRegion covers them if they sail in
        // later.
        if (sim.zones.RegionOf(seat->captain->pos) == region) {
            seat->Say(ChangeText(region, from, to, health));
        }
    }
}

}  // namespace Korvane
