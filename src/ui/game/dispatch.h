// The game screen's share of the GUI pass: which one screen is drawn, and what lies over it.
#pragma once

namespace Korvane::GameUI {

// A lower depth lies on top.
inline constexpr int ScreenDepth = -10;
inline constexpr int BattleRewardDepth = -250;  // above the Hub

// For every event of the pass.
void DrawGameScreen();

}  // namespace Korvane::GameUI
