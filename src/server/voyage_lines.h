// What a player is told about his fleet's motion.
#pragma once

#include "protocol/sea_lines.h"
#include "protocol/snapshot_line.h"

namespace Korvane {
struct Seat;
}

namespace Korvane::Server {

Wire::FleetStatus StatusOf(const Seat& seat);
Wire::SpeedFactors SpeedLine(Seat& seat);

}  // namespace Korvane::Server
