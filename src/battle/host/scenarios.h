// The prepared battles of the arena.
#pragma once

#include "battle/host/battle_setup.h"

namespace Korvane::Battle {

constexpr int ScenarioCount = 6;

struct Scenario {
    std::string_view name;
    std::string_view objective;
    bool (*accomplished)(const BattleRun& run);  // Ask when the battle is over.
    BattleSetup setup;
};

// They are numbered from 1. Nothing for any other number.
std::optional<Scenario> MakeScenario(int number, std::uint64_t seed);

// Mans the drill's own squadron with these classes, van first, in place of its ships. Blank
// entries, those that begin with "#" and unknown classes are passed over; with none left, or
// more than ten, the squadron stays as it was.
void ManDrill(BattleSetup& setup, const std::vector<std::string>& classes);

}  // namespace Korvane::Battle
