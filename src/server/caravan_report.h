// What an owner is told about his caravans.
#pragma once

#include "protocol/caravan_line.h"

namespace Korvane {
class WorldSim;
}

namespace Korvane::Server {

Wire::Caravans CaravansLine(const WorldSim& sim, const Captain& owner,
                            const std::vector<CaptainPtr>& caravans);

}  // namespace Korvane::Server
