/*
 * Passes an encounter to the world's gateway, if it has one, and marks all its fleets, allies
 * included, as fighting or free.
 */
#include "simulation/shipping/battle_gateway.h"

#include "simulation/core/world_sim.h"
#include "simulation/shipping/shipping_state.h"

namespace Korvane {

Refusal BeginBattle(WorldSim& sim, const Encounter& encounter, BattleDone done) {
    // An empty string is still a refusal; only nullopt means that the battle began.
    if (!sim.shipping->gateway) return std::string();
    return sim.shipping->gateway->Begin(encounter, std::move(done));
}

void SetInBattle(const Encounter& encounter, bool inBattle) {
    encounter.attacker->inBattle = inBattle;
    encounter.defender->inBattle = inBattle;
    for (const auto* allies : {&encounter.attAllies, &encounter.defAllies}) {
        for (const CaptainPtr& ally : *allies) {
            ally->inBattle = inBattle;
        }
    }
}

}  // namespace Korvane
