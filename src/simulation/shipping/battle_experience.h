// What humans and their caravans learn from a battle.
#pragma once

#include "battle/resolver/battle_bridge.h"
#include "model/skills.h"

#include <span>

namespace Korvane {

class WorldSim;

// More for a win and against the odds. A human is also told how much shot he has left.
void BattleXp(const WorldSim& sim, const BattleBridge::Result& result);

// Shares `pool` among the commanders of the captain's ships by what each ship contributed, with a
// little for everyone and a little more for a beginner who pulled his weight.
void ShareXp(const WorldSim& sim, Captain& captain, Skill skill, float pool,
             std::span<const float> contributions);

}  // namespace Korvane
