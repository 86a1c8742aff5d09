// Keeps the count of the jobs that are done by fighting pirates.
#pragma once

namespace Korvane {

class WorldSim;
namespace BattleBridge {
struct Result;
}

namespace Quests {

// Credits every captain in a battle with what the pirates on the other side lost, towards his jobs
// in that region: the ships that sank or struck, and all of a fleet that was beaten. Any beaten
// pirate captain serves as the named corsair.
void CountKills(const WorldSim& sim, const BattleBridge::Result& result);

}  // namespace Quests
}  // namespace Korvane
