// Where a ship shows lights at night, and which of them her captain's rank allows.
#pragma once

#include "render/sky/shown_ships.h"

#include <array>

namespace Korvane {

class ShipModel;

namespace ShipLights {

inline bool Rank1Side = true;  // a single lantern hangs on the quarter, not in the middle

// Lamps of each kind, for a captain of the first rank and for one above it.
struct Numbers {
    std::array<int, 2> windows{1, 2};
    std::array<int, 2> gangway{0, 1};
    std::array<int, 2> binnacle{0, 1};
    float kScale = 1;  // of the stern lanterns
};

// In the model's frame.
struct Pts : ShownShips::Anchors {
    float kSide = 0;        // how far the outer lanterns are from the middle one
    std::vector<Vec3> win;  // none, or the middle one and then the inner and the outer pair
    Numbers numbers;
};

// Measured once for each model. Null for one without "stern_lanterns".
const Pts* For(const ShipModel& model);

// Appends a ship's lamps, placed in the world by her model's object.
void Lamps(std::vector<NightLights::Lamp>& lamps, const Pts& points, const SceneObject& model,
           std::uint32_t seed, const LampRequest& request);

}  // namespace ShipLights
}  // namespace Korvane
