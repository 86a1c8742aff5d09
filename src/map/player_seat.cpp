/*
 * Answers, from the current world and screens, whose seat the map shows, whether that player is in
 * port and whether labels must stay hidden.
 */
#include "map/player_seat.h"

#include "navigation/seat.h"
#include "simulation/core/seats.h"
#include "simulation/core/world_sim.h"
#include "stage/directors.h"
#include "stage/game_ui.h"
#include "stage/hub.h"
#include "stage/start_views.h"

namespace Korvane {

Seat* PlayerSeat() {
    const WorldSim* sim = WorldSim::I;
    return sim && sim->Player ? SeatOf(*sim, *sim->Player) : nullptr;
}

bool PlayerInPort() {
    const Seat* seat = PlayerSeat();
    // The screen is asked first, so this can hold without a seat.
    return GameUI::IsDocked() || (seat && (seat->Current || !seat->captain->dockedPort.empty()));
}

bool InterfaceHidden() {
    return Hub::Open || TrailerDirector::HideUi || LoginScene3D::Hide() || CharacterCreate3D::On();
}

}  // namespace Korvane
