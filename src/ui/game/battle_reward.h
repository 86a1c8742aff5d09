// The card with a battle's result, which comes up over everything once the battle's views have
// closed.
#pragma once

#include "ui/game/sum_rows.h"

#include <string>
#include <string_view>
#include <vector>

namespace Korvane {

namespace Wire {
struct BattleReward;
}

namespace GameUI {

// Replaces a result that still waits.
void ShowBattleReward(const Wire::BattleReward& result);
void ClearBattleReward();

struct Headline {
    std::string title;
    Color color;
};

// An outcome that the game does not know is shown as it came, in capitals.
Headline BattleRewardHeader(std::string_view outcome);
std::vector<SumRow> BattleRewardRows(const Wire::BattleReward& result);

// For the screen's pass.
void BattleRewardTap();
void DrawBattleRewardModal();

}  // namespace GameUI
}  // namespace Korvane
