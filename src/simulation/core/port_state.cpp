/*
 * Builds a port's state the first time it is asked for and hands out the same one afterwards.
 * sim.states owns the states, and sim.stateOfPort finds them by port index.
 */
#include "simulation/core/port_state.h"

#include "simulation/core/base_prices.h"
#include "simulation/core/cost_prices.h"
#include "simulation/core/equilibrium.h"
#include "simulation/core/port_size.h"
#include "simulation/core/recruits.h"
#include "simulation/core/shipyard_stock.h"
#include "simulation/core/world_sim.h"

namespace Korvane {

namespace {

// Only step goods with a negative StepStartLv draw a random number here, so changing that setting
// shifts every later draw.
float StartingLevel(WorldSim& sim, const GoodDef& good) {
    if (!IsStepGood(good)) {
        return FullStepLevel;
    }
    return StepStartLv >= 0 ? StepStartLv : sim.rnd.Range(2.0f, 5.99f);
}

PortState MakeState(WorldSim& sim, const PortData& port) {
    PortState state;
    // Set before the helpers below run, since FillRecruits reads the port from the state.
    state.port = &port;
    for (const GoodDef& good : Eco::Goods()) {
        state.lv[good] = StartingLevel(sim, good);
        state.stock[good] = Equil(sim, port, good) * sim.rnd.Range(0.9f, 1.1f);
        state.bm[good] = NewPrice ? NewBaseMul(sim, port, good) : BaseMul(sim, port, good);
        // Derived from bm, which must be filled first: a bm of 1 gives a taste between 0.97 and
        // 1.03.
        state.taste[good] = state.bm[good] * sim.rnd.Range(0.97f, 1.03f);
    }
    state.sailors = MaxSailors(port);
    RebuildYard(sim, state);
    FillRecruits(sim, state);
    return state;
}

}  // namespace

PortState& State(WorldSim& sim, const PortData& port) {
    PortState*& state = sim.stateOfPort[port.index];
    if (!state) {
        state = &sim.states.emplace_back(MakeState(sim, port));
    }
    return *state;
}

float MaxSailors(const PortData& port) {
    return BySize(port, 200.0f, 80.0f, 30.0f);
}

}  // namespace Korvane
