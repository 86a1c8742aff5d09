// The screens of a live battle, drawn over its film in the GUI pass: call for every event.
#pragma once

#include "core/color.h"

#include <string_view>

namespace Korvane::Battle::Director {

class BattleLive;

inline constexpr int SessionDepth = -2000;  // over the battle's HUD and compass

void DrawSessionScreens();

// A fleet's kind as the side lists give it: "pirate", "navy", "player", "neutral", or merchants.
std::string_view KindText(std::string_view kind);
Color KindCol(std::string_view kind);

// The flat look, in session_screens_classic.cpp.
void DrawPrepClassic(BattleLive& s);
void DrawDialogClassic(BattleLive& s);
void DrawLoadingClassic(BattleLive& s);

}  // namespace Korvane::Battle::Director
