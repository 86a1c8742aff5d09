#include "online/actions.h"

#include "online/remote.h"
#include "protocol/actions.h"
#include "simulation/core/seats.h"
#include "simulation/core/world_sim.h"

namespace Korvane::Actions {

Refusal Perform(Wire::Action action) {
    WorldSim* sim = WorldSim::I;
    Seat* seat = sim && sim->Player ? SeatOf(*sim, *sim->Player) : nullptr;
    if (Remote::On || !seat) return Remote::Act(std::move(action));
    static const ActionDispatcher rules;
    return rules.Run({*sim, *seat}, action);
}

}  // namespace Korvane::Actions
