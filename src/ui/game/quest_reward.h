// The card that tells what a finished quest has brought. Cards wait in the link's queue, and a tap
// anywhere brings the next.
#pragma once

#include "ui/game/sum_rows.h"

#include <string>
#include <vector>

namespace Korvane {

namespace Wire {
struct QuestDone;
}

namespace GameUI {

struct QuestRewards {
    std::vector<SumRow> rows;
    std::string note;
};

// In the order sent. Keys that the game does not know are left out.
QuestRewards QRows(const Wire::QuestDone& quest);

// For the screen's pass.
void RewardTap();
void DrawReward();

}  // namespace GameUI
}  // namespace Korvane
