/*
 * Answers what the player has and which windows are open, from the shared view state and the
 * world. DockedPort, NationChosen and NoWorldYet test HasWorld first, so they may be asked at any
 * time; Sim, Me and MySeat dereference at once and need a world.
 */
#include "ui/game/view_state.h"

#include "navigation/seat.h"
#include "simulation/core/human_state.h"
#include "simulation/core/seats.h"
#include "simulation/core/world_sim.h"
#include "stage/directors.h"

namespace Korvane::GameUI {

bool HasWorld() {
    return WorldSim::I && WorldSim::I->Player;
}

WorldSim& Sim() {
    return *WorldSim::I;
}

Seat& MySeat() {
    return *SeatOf(Sim(), Me());
}

Captain& Me() {
    return *Sim().Player;
}

const PortData* DockedPort() {
    return HasWorld() ? MySeat().Current : nullptr;
}

bool NationChosen() {
    return HasWorld() && HumanOf(MySeat()).nationChosen;
}

bool NoWorldYet() {
    return HasWorld() && !NationChosen() && !LetsPlayDirector::Playing && !ShipShow::Active;
}

bool PortWindowActive() {
    return bld != Bld::None || !viewShip.empty() || !psStack.empty();
}

void CloseCards() {
    info = nullptr;
    target.reset();
    fleetPick.clear();
}

}  // namespace Korvane::GameUI
