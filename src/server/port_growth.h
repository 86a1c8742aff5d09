// How ports grow. A port's level follows from its size and its development fund, into which goes a
// share of every sum paid there, so trade raises it. The governor's line tells how far it has come.
#pragma once

#include "protocol/port_lines.h"

namespace Korvane {
class WorldSim;
struct PortData;
}  // namespace Korvane

namespace Korvane::Server {

// Brings every port's level and flag up to date.
void GrowPorts(WorldSim& sim);

Wire::PortLevels LevelsLine(const WorldSim& sim);
Wire::PortFlags FlagsLine(const WorldSim& sim);
Wire::Governor GovernorLine(WorldSim& sim, const PortData& port);

}  // namespace Korvane::Server
