// The humans in a world. Each has a seat, through which the rules reach him.
#pragma once

#include "model/captain.h"

#include <string>

namespace Korvane {

struct Seat;
class WorldSim;

// A human's captain as he starts: 6000 gold, three ships and their two captains. He is in no world
// until he is given a seat.
CaptainPtr NewPlayerCaptain(WorldSim& sim);

// Puts a new or a loaded captain into the world, where he lies or sails by his record, with a seat
// that is ticked from now on. The seat lives until RemoveSeat.
Seat& AddSeat(WorldSim& sim, CaptainPtr captain);

// Seats a new captain as `sim.Player`, the one at this machine's screen.
Seat& SeatPlayer(WorldSim& sim);

// Takes the seat away at once, and its captain at the start of the next tick. Not during a tick.
void RemoveSeat(WorldSim& sim, const Seat& seat);

// Null for a bot.
Seat* SeatOf(const WorldSim& sim, const Captain& captain);

// Tells a captain something, if he is a human.
void Notify(const WorldSim& sim, const Captain& captain, const std::string& text);

}  // namespace Korvane
