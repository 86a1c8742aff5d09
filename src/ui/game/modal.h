// Whether the game screen is busy with something that must be dealt with first.
#pragma once

#include "protocol/notice_lines.h"

#include <optional>

namespace Korvane::GameUI {

// A start screen covers the game.
inline bool WizardOpen = false;

inline bool BattleRewardUi = true;
// The result that waits for the battle's views to close.
inline std::optional<Wire::BattleReward> pendingBattleReward;

// The player has accepted the terms, on this device.
bool ConsentDone();
// Without `remember` it holds for this run only.
void GiveConsent(bool remember);

// The card of a finished quest is up.
bool RewardOn();
bool BattleRewardVisible();

// No tap reaches the sea or its HUD. Also true in port.
bool Modal();

// The world's views keep their labels and their input out of the way. They ask through the hook
// Overlay of stage/game_ui.h.
bool CoversWorld();

}  // namespace Korvane::GameUI
