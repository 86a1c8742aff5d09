// How good the link to the server is: its grades and colours, and the panel that shows its figures.
// Times are milliseconds, and negative when they are not known.
#pragma once

#include "core/color.h"

#include <string>

namespace Korvane::GameUI {

// Below the first of a pair is good, from the second on poor.
inline constexpr float NetGoodMs = 100;
inline constexpr float NetBadMs = 250;
inline constexpr float SrvGoodMs = 50;
inline constexpr float SrvBadMs = 150;

// A figure on its own is green up to the first and yellow up to the second.
inline constexpr float LatGreenMs = 100;
inline constexpr float LatYellowMs = 200;

inline constexpr Color QGood{0.5f, 1, 0.55f};
inline constexpr Color QMid{1, 0.9f, 0.4f};
inline constexpr Color QBad{1, 0.5f, 0.45f};

enum class Quality { Good, SoSo, Poor };

// The worse of the network's round trip and the server's handling.
Quality LatQ(float net, float server);
Color LatColor(float net, float server);
Color LatOne(float ms);

// "12 ms", or "not reported".
std::string Ms(float ms);

void DrawNet();

inline bool O45ShipsReal = true;  // else the count is that of the ships drawn on the map

// How many ships the player has, by the server's word if there is one.
int ShipsShown();

}  // namespace Korvane::GameUI
