// Navies, and caravans sent out to fight, fall on the pirates that they sight.
#pragma once

#include "battle/resolver/battle_bridge.h"

namespace Korvane {

class WorldSim;

// The game days for which a warship rests after a fight or a hunt.
inline constexpr float NavyRestDays = 3;

// Whether this is a caravan whose role is to hunt pirates.
bool CarHunter(const Captain& captain);

// The patrols of the same nation that are near enough to join in.
std::vector<CaptainPtr> SisterPatrols(const WorldSim& sim, const Captain& navy);

// Counts the warships' rests down, and settles at most one fight.
void CheckNavy(WorldSim& sim, float dt);

// Writes the losses back, shares out the prize money and dooms the beaten pirates.
void ApplyNavyResult(WorldSim& sim, Captain& navy, Captain& pirate,
                     const BattleBridge::Result& result);

}  // namespace Korvane
