// How much shot the battles between computer fleets use, over the whole run, for tuning the size
// of shot lockers.
#pragma once

#include <string>

namespace Korvane::Battle {
class BattleSim;
}

namespace Korvane::BattleBridge {

// Call when a battle has ended and before its result is applied to the ships.
void RecordAmmoUse(const Battle::BattleSim& sim);
void RecordBotRefill();

std::string AmmoStat();

}  // namespace Korvane::BattleBridge
