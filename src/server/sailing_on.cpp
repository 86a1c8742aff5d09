#include "server/sailing_on.h"

#include "model/game_clock.h"
#include "navigation/chart.h"
#include "navigation/ports.h"
#include "navigation/seat.h"
#include "server/player.h"

namespace Korvane::Server {
namespace {

// The nearest port may be out of reach for waves or provisions, so the next ones get their turn.
constexpr int MostHavensTried = 6;

// Nearest first.
std::vector<const PortData*> Havens(const Seat& seat) {
    std::vector<const PortData*> havens;
    if (seat.clock.totalDays < seat.captain->outlawUntil) return havens;
    for (const PortData& port : seat.chart->ports.All()) {
        if (seat.View(port).open) havens.push_back(&port);
    }
    std::ranges::stable_sort(havens, {},
                             [&](const PortData* port) { return Ports::Dist(seat, *port); });
    return havens;
}

}  // namespace

bool SailOn(Player& player) {
    Seat& seat = *player.seat;
    if (seat.captain->inBattle) return true;
    // His record follows the seat into port at the next tick.
    if (seat.Current) return seat.captain->dockedPort != seat.Current->id;
    if (seat.fleet.Auto() || seat.autopilot.Busy()) {
        seat.fleet.AutoMode = Fleet::FullSail;
        return true;
    }
    // The ban that follows an attack is short, and closes every port.
    if (seat.reputation.BanLeft(seat.clock) > 0) return true;

    const std::vector<const PortData*> havens = Havens(seat);
    seat.fleet.SetThrottleFrac(0);
    if (player.havensTried >= Min(Count(havens), MostHavensTried)) return false;
    Ports::Sail(seat, *havens[player.havensTried++]);
    return true;
}

}  // namespace Korvane::Server
