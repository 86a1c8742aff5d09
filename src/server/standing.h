// How a captain stands with the nations, and the timers that follow a fight: as the "rep" line, and
// as the status coins over a fleet.
#pragma once

#include "protocol/reputation_line.h"
#include "protocol/sea_lines.h"

namespace Korvane {
class WorldSim;
struct Captain;
struct Seat;
}  // namespace Korvane

namespace Korvane::Server {

// Closes every port to him for a short time after an attack of his. Call before each tick.
void BanAttacker(Seat& seat);

// `timeScale` turns the world's seconds into real ones.
Wire::Reputation ReputationLine(const WorldSim& sim, const Seat& seat, float timeScale);

// Without the fleet's number.
Wire::FleetGauges GaugesOf(const WorldSim& sim, const Captain& captain);

}  // namespace Korvane::Server
