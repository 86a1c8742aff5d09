#include "server/sailing_on.h"

#include "navigation/ports.h"
#include "navigation/seat.h"
#include "server/player.h"

namespace Korvane::Server {

bool SailOn(Player& player) {
    Seat& seat = *player.seat;
    if (seat.captain->inBattle) return true;
    // His record follows the seat into port at the next tick.
    if (seat.Current) return seat.captain->dockedPort != seat.Current->id;
    if (seat.fleet.Auto() || seat.autopilot.Busy()) {
        seat.fleet.AutoMode = Fleet::FullSail;
        return true;
    }
    // Off a port or out at sea, she lies where he left her until he is back.
    seat.fleet.SetThrottleFrac(0);
    return false;
}

}  // namespace Korvane::Server
