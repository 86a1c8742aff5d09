// The screens of a live battle, drawn over its film in the GUI pass: call for every event.
#pragma once

#include "core/color.h"
#include "core/rect.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Korvane::Battle::Director {

class BattleLive;

inline constexpr int SessionDepth = -2000;  // over the battle's HUD and compass

void DrawSessionScreens();

// A fleet's kind as the side lists give it: "pirate", "navy", "player", "neutral", or merchants.
std::string_view KindText(std::string_view kind);
Color KindCol(std::string_view kind);

// The answers that the preparation offers the player, in order, with the codes of Choose.
struct Answer {
    std::string text;
    int code;
};
std::vector<Answer> Answers(const BattleLive& s);

// How many of a side's fleets a box shows, each a row: with more than fit, the last row says how
// many more there are.
struct FleetRows {
    int shown = 0;
    int more = 0;  // 0, or the k of "+k more fleets"
};
FleetRows FitFleets(int fleets, float space, float rowHeight);

// Where the result banner stands on a W x H screen, in u: at 12 % of the height, or lower where it
// would lie over one of `clear`, the controls that stay at the top.
Rect ResultBanner(float W, float H, float u, std::span<const Rect> clear);

// The flat look, in session_screens_classic.cpp. Its lengths are in u, the screen's height over
// 720 between 1 and 3.
void DrawPrep(BattleLive& s);
void DrawDialog(BattleLive& s);
void DrawLoadingClassic(BattleLive& s);
// Over the film, in either look: the status strip, the result banner, Exit and the fade-in.
void DrawOverlay(BattleLive& s);

}  // namespace Korvane::Battle::Director
