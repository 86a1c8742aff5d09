// What the name of a ship's part says about it. Models and hit geometry share these names.
#pragma once

#include <string_view>

namespace Korvane::Battle {

// Masts are numbered fore, main, mizzen, bonaventure.
constexpr int MastCount = 4;
constexpr int NoMast = -1;

// The mast that the part falls with. The first fore or main word decides, unless a later word
// names a mast further aft: "main_mizzen_stay" is the mizzen's.
int MastIndexOfPart(std::string_view partName);

bool IsMastTrunk(std::string_view part);
bool IsSailPart(std::string_view part);

}  // namespace Korvane::Battle
