/*
 * Passes an action to the remote link when online, or when the player has no seat in a local
 * world, and otherwise runs its rule on that world at once.
 */
#include "online/actions.h"

#include "online/remote.h"
#include "protocol/actions.h"
#include "simulation/core/seats.h"
#include "simulation/core/world_sim.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace Korvane::Actions {
namespace {

// Only the server forms armadas; a world of the game's own refuses them.
constexpr std::array ServerOnly{Wire::Actions::ArmadaAttach.name, Wire::Actions::ArmadaDetach.name};
constexpr std::string_view ServerOnlyMsg = "Armadas are formed on the server.";

}  // namespace

Refusal Perform(Wire::Action action) {
    WorldSim* sim = WorldSim::I;
    Seat* seat = sim && sim->Player ? SeatOf(*sim, *sim->Player) : nullptr;
    if (Remote::On || !seat) return Remote::Act(std::move(action));
    // Comes after the remote branch, so that armada actions still go out when online.
    if (std::ranges::find(ServerOnly, action.name) != ServerOnly.end()) {
        return Refusal(ServerOnlyMsg);
    }
    static const ActionDispatcher rules;
    return rules.Run({*sim, *seat}, action);
}

}  // namespace Korvane::Actions
