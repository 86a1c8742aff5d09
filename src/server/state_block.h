// The full block: all that the client mirrors of a captain, and of the port in which he lies.
#pragma once

#include "protocol/line.h"
#include "protocol/people_lines.h"
#include "protocol/port_lines.h"

namespace Korvane {
class WorldSim;
}

namespace Korvane::Server {

struct Player;

// Without the market and the weather, which are also sent by themselves.
Wire::Block StateBlock(WorldSim& sim, const Player& player);

Wire::Market MarketLine(WorldSim& sim, Captain& captain, const PortData& port);
Wire::HiredCaptains CaptainsLine(const Captain& captain);

}  // namespace Korvane::Server
