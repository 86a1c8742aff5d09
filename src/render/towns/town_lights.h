// The lamps of the docked port's town at night: one at each window and lantern that its buildings'
// looks paint as lit. Ordinary windows go dark one by one as the night wears on; a tavern's stay
// lit.
#pragma once

#include "render/harbour/port_poses.h"
#include "render/sky/lamp.h"

#include <vector>

namespace Korvane {
struct PortData;
}

namespace Korvane::PortTown {

// In the frame of the town's mesh, which stands on the sea's level at `origin`: map units across,
// and a height h above the sea at z = -h.
std::vector<NightLights::Lamp> LampsOf(const PortData& port, const PortInWorld::TownPlan& plan,
                                       Vec2 origin);

}  // namespace Korvane::PortTown
