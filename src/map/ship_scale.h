// How large ships are drawn on the map. Distances that go with their size, such as the camera's
// and the escorts', are given at the base scale and multiplied by Rel().
#pragma once

#include "core/maths.h"

#include <array>
#include <string>

namespace Korvane::ShipScale {

inline constexpr float BaseK = 0.5f;
inline constexpr std::array Steps{0.25f, 0.125f};

inline constexpr float DeckDist0 = 42.5f;
inline constexpr float DeckDistMin0 = 12.5f;
inline constexpr float DeckDistMax0 = 175;
inline constexpr float MapMinSize0 = 25;
inline constexpr float TownMapU0 = 1.8f;
inline constexpr float HideShipH0 = 11;
inline constexpr float HidePortH0 = 6;

inline float WorldModelK = Steps[0];  // map units to a model's metre
inline bool DebugButton = true;       // the sea screen may offer Next()

inline float Rel() {
    return Max(WorldModelK, 0.01f) / BaseK;
}

std::string Label();
void Next();

}  // namespace Korvane::ShipScale
