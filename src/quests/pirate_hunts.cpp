/*
 * Turns the outcome of a battle into progress on pirate jobs. For a captain who holds jobs, the
 * losses of the pirate fleets on other teams are summed first, then added to his unfinished hunts
 * in the region where he now is. The tally depends on the team alone, so allies are credited with
 * the same kills.
 */
#include "quests/pirate_hunts.h"

#include "battle/resolver/battle_bridge.h"
#include "battle/resolver/battle_fleet.h"
#include "core/format.h"
#include "quests/jobs.h"
#include "simulation/core/seats.h"
#include "simulation/core/world_sim.h"

namespace Korvane::Quests {
namespace {

struct Kills {
    int ships = 0;
    int captains = 0;
};

Kills KillsOf(int team, const BattleBridge::Result& result) {
    Kills kills;
    for (const auto& [captain, fleet] : result.members) {
        if (!captain->isPirate || fleet->team == team) continue;
        const bool beaten = result.Beaten(*fleet);
        kills.captains += beaten;
        for (const Battle::BShip& ship : fleet->ships) {
            // Of five ships with two lost, a beaten fleet counts 5 and an unbeaten one 2.
            kills.ships += beaten || !ship.Alive();
        }
    }
    return kills;
}

void Credit(const WorldSim& sim, Captain& hunter, Kills kills) {
    const std::string_view region = sim.zones.RegionOf(hunter.pos);
    for (const QJobPtr& job : hunter.jobs) {
        const bool isHunt = job->kind >= Kind::PirateHunt && job->kind <= Kind::Blockade;
        const int gained = job->kind == Kind::Corsair ? kills.captains : kills.ships;
        if (!isHunt || job->region != region || job->Done() || gained == 0) continue;
        // Capped, so 3 of 5 with 4 more ends at 5.
        job->got = Min(job->got + gained, job->qty);
        Notify(sim, hunter, Format("{0}: {1}/{2}", job->title, job->got, job->qty));
    }
}

}  // namespace

void CountKills(const WorldSim& sim, const BattleBridge::Result& result) {
    for (const auto& [captain, fleet] : result.members) {
        if (!captain->jobs.empty()) Credit(sim, *captain, KillsOf(fleet->team, result));
    }
}

}  // namespace Korvane::Quests
