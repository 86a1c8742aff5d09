/*
 * Turns distance sailed and ports seen for the first time into experience and fame. VoyageXp pays
 * for distance alone, and OnVoyage is the gate in front of it. OnPortVisited pays only what
 * ChartPort returns, so a port's whole reward hangs on the captain's `visited` set, which
 * ChartPort both tests and fills.
 */
#include "simulation/player/voyage_experience.h"

#include "model/command.h"
#include "model/experience.h"
#include "model/ship_classes.h"
#include "simulation/core/distance.h"
#include "simulation/core/experience.h"
#include "simulation/core/human_tick.h"
#include "simulation/core/world_sim.h"
#include "simulation/player/commissions.h"

namespace Korvane {

namespace {

constexpr std::string_view CentreOfTheWorld = "lisboa";  // fame grows with the distance from it

float LeadershipXp(const Captain& captain, float thousands) {
    if (IsFreeBot(captain)) {
        // A class with a crew of 80 counts as 1, so a bot's fleet earns above the minimum only
        // when its crews add up to more than 160.
        const float size = captain.SumOverShips([](const Ship& ship) {
            const ShipClass* shipClass = Eco::Ship(ship.cls);
            return shipClass ? static_cast<float>(shipClass->crew) / 80 : 0;
        });
        return 1.5f * thousands * Max(0.5f * size, 1);
    }
    const auto escorts = static_cast<float>(Max(Count(captain.ships) - 1, 0));
    return (1 + 2 * CommandPenalty(captain)) * (6 * thousands + 3) * (1 + 0.5f * escorts);
}

}  // namespace

void VoyageXp(const WorldSim& sim, Captain& captain, float distUnits) {
    // A negative distance counts as none, but the flat parts below are still paid: 1 for
    // Seamanship and 0.5 for Navigation.
    const float thousands = Max(distUnits, 0) / 1000;
    AddXp(captain, Skill::Seamanship, 9 * thousands + 1, sim.clock);
    AddXp(captain, Skill::Navigation, 5 * thousands + 0.5f, sim.clock);
    AddXp(captain, Skill::Stealth, 1.5f * thousands, sim.clock);
    AddXp(captain, Skill::Leadership, LeadershipXp(captain, thousands), sim.clock);
}

void OnVoyage(const WorldSim& sim, Captain& captain, float distUnits) {
    if (captain.isBot || !RealVoyXp) VoyageXp(sim, captain, distUnits);
}

std::optional<PortDiscovery> ChartPort(const WorldSim& sim, Captain& captain,
                                       const PortData& port) {
    // The insert is test and record in one, so a second call for the same port finds nothing new.
    if (!captain.visited.insert(port.id).second) return std::nullopt;
    const bool newRegion = captain.regionsSeen.insert(port.region).second;
    const PortData* centre = Port(sim, CentreOfTheWorld);
    // Fame grows by 8 for each 1000 units: a port 2500 units away gives 20, or 90 with the 70 for
    // a new region.
    const int forDistance = centre ? RoundToInt(DockDist(*centre, port) / 1000 * 8) : 0;
    return PortDiscovery{.newRegion = newRegion,
                         .fame = forDistance + (newRegion ? 70 : 10),
                         .navigationXp = newRegion ? 120.0f : 60.0f};
}

void OnPortVisited(const WorldSim& sim, Captain& captain, const PortData& port) {
    const std::optional<PortDiscovery> discovery = ChartPort(sim, captain, port);
    if (!discovery) return;
    QuestPortFound(sim, captain, discovery->newRegion);
    AddXp(captain, Skill::Navigation, discovery->navigationXp, sim.clock);
    AddXp(captain, Skill::Diplomacy, 30, sim.clock);
    AddXp(captain, Skill::Lookout, 20, sim.clock);
    AddFame(sim, captain, FameKind::Explore, discovery->fame, "port " + port.name);
}

}  // namespace Korvane
