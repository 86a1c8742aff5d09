/*
 * Runs the crowns' pursuit of one human, by a timer kept with his seat. Each pass first lets his
 * patent expire and calls off hunts that no longer hold, then sends patrols from the hunting
 * nations if he is at sea. The limit on patrols is counted from the hunters still marked in the
 * world, so stale ones must be cleared before new ones are sent. A patrol carries the link to its
 * quarry and, in its culture, the nation it hunts for.
 */
#include "simulation/player/crown_tick.h"

#include "model/access.h"
#include "navigation/seat.h"
#include "simulation/core/distance.h"
#include "simulation/core/human_state.h"
#include "simulation/core/seats.h"
#include "simulation/core/startup.h"
#include "simulation/player/crown_law.h"
#include "simulation/player/patents.h"
#include "simulation/shipping/crown_patrols.h"
#include "simulation/shipping/player_attack.h"
#include "simulation/shipping/port_search.h"
#include "simulation/shipping/shipping_state.h"
#include "simulation/shipping/spawn_warships.h"

#include <algorithm>

namespace Korvane {

struct AffairsState {
    float hunterAcc = 0;  // seconds since the crowns last looked at him
};

namespace {

constexpr float CrownTickSeconds = 15;
constexpr int MostHuntersOfANation = 2;
constexpr float PatrolReach = 4500;  // map units from the port that sends it

// A hunter also gives up when his quarry has left the world.
void CallOffStaleHunters(WorldSim& sim) {
    // Hunted is asked about the patrol's culture, so that field must name the crown that sent it,
    // or the hunt would end on the next pass.
    for (const CaptainPtr& patrol : sim.Captains) {
        if (!patrol->hunter) continue;
        const CaptainPtr quarry = patrol->quarry.lock();
        if (quarry && SeatOf(sim, *quarry) && Hunted(sim, *quarry, patrol->culture)) continue;
        patrol->hunter = false;
        patrol->quarry.reset();
    }
}

int HuntersAfter(const WorldSim& sim, const Captain& human, std::string_view nation) {
    // Counted for one quarry and one nation: a human hunted by two nations can have four patrols
    // after him.
    return static_cast<int>(std::ranges::count_if(sim.Captains, [&](const CaptainPtr& patrol) {
        return patrol->isNavy && patrol->hunter && patrol->culture == nation &&
               patrol->quarry.lock().get() == &human;
    }));
}

// Null when none is within reach.
const PortData* NearestNavalBase(const WorldSim& sim, Vec2 position, std::string_view nation) {
    // The score is the distance made negative, so the highest score is the nearest port. A port
    // 1000 units off scores -1000 and beats one at 3000; one at 5000 falls below the floor of
    // -4500.
    return BestPort(sim, -PatrolReach, [&](const PortData& port) -> std::optional<float> {
        if (port.owner != nation || port.free) return std::nullopt;
        return -Dist(port.Dock(), position);
    });
}

CaptainPtr SpawnHunter(WorldSim& sim, const PortData* base, Captain& human,
                       std::string_view nation) {
    const CaptainPtr patrol = SpawnNavy(sim, base);
    if (!patrol) return nullptr;
    // A colony's patrol sails for the crown that holds it, whoever lives there.
    patrol->culture = nation;
    patrol->hunter = true;
    patrol->quarry = human.weak_from_this();
    return patrol;
}

void SendPatrol(WorldSim& sim, Captain& human, const std::string& nation) {
    if (HuntersAfter(sim, human, nation) >= MostHuntersOfANation) return;
    const PortData* base = NearestNavalBase(sim, human.pos, nation);
    const CaptainPtr patrol = base ? SpawnHunter(sim, base, human, nation) : nullptr;
    if (!patrol) return;
    patrol->dwell = 1;
    Notify(sim, human, "A patrol of " + Access::NationName(nation) + " has been sent after you.");
}

}  // namespace

void TickCrown(WorldSim& sim, Seat& seat, float dt) {
    float& elapsed = Seat::Own(seat.affairs).hunterAcc;
    elapsed += dt;
    if (elapsed < CrownTickSeconds) return;
    // Cleared before the checks below, so a human they turn away also waits a full interval for
    // his next pass.
    elapsed = 0;
    if (!HumanOf(seat).nationChosen) return;

    Captain& human = *seat.captain;
    ExpirePatent(sim, human);
    CallOffStaleHunters(sim);
    if (human.ships.empty() || !human.dockedPort.empty()) return;
    for (const std::string& nation : HuntingNations(sim, human)) {
        SendPatrol(sim, human, nation);
    }
}

void DebugBringHunter(WorldSim& sim, Captain& human, std::string_view nation) {
    // The patrol frozen by an earlier call goes first, so that repeated calls do not pile them up.
    // This happens even if no new one can then be spawned.
    if (const CaptainPtr previous = sim.debugFrozen.lock(); previous && previous->isNavy) {
        RemoveBot(sim, previous);
    }
    const CaptainPtr patrol = SpawnHunter(sim, CapitalOf(sim, nation), human, nation);
    if (!patrol) return;
    sim.shipping->debugHuntAnywhere = true;
    patrol->state = CaptainState::Sailing;
    patrol->dockedPort.clear();
    patrol->cooldown = 0;
    patrol->pos = human.pos + DebugOffset;
    sim.debugFrozen = patrol;
}

}  // namespace Korvane
