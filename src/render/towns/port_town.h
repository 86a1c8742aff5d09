// The town of the port where the fleet lies. Each of its buildings is raised after its look, in
// the order of the culture's template, with houses in the gaps and around; the pier stands at the
// dock. The camera of the port view frames the town and its buildings by the plan.
#pragma once

#include "render/harbour/port_poses.h"

#include <optional>
#include <string>

namespace Korvane {
struct PortData;
}

namespace Korvane::PortTown {

// Builds the town of this port and draws it, once a frame. Null leaves the last town standing, so
// that it does not vanish behind a fleet that sails away; the next port's town replaces it.
void Tick(const PortData* port);
void Clear();

// What is built where: the buildings first, then the houses, and the pier last.
PortInWorld::TownPlan PlanOf(const PortData& port);
// The look that stands in a slot: its own building, or houses where the port has none.
std::string LookIn(const PortInWorld::TownPlan::Slot& slot, const PortData& port);
// Looking inland from the harbour, left to right.
Vec2 RightOf(Vec2 inland);

// The plan of the town that stands now; none for another port.
std::optional<PortInWorld::TownPlan> Built(const PortData& port);
// Whether this port's town is drawn, with its own lamps, so that no far light stands in for it.
bool Shown(const PortData& port);

}  // namespace Korvane::PortTown
