// The patrols of a nation that wants a human captain attack him on sight, outside safe waters.
#pragma once

#include <string_view>

namespace Korvane {

class WorldSim;
struct Captain;

// Whether he is wanted by the nation, or has sunk to being its enemy.
bool Hunted(const WorldSim& sim, const Captain& captain, std::string_view nation);

// Starts a battle, through the gateway, with each hunted human whom a patrol has in sight. Returns
// whether any began.
bool CheckHunters(WorldSim& sim);

}  // namespace Korvane
