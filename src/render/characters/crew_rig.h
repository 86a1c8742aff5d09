// How a crew stands and works, frame by frame: every figure posed from its station, a few waves
// of its own phase and what the ship is doing, and the eight corners of every box written out.
#pragma once

#include "render/characters/crew_figures.h"

#include <vector>

namespace Korvane::Deckhands {

// What the whole crew feels at once.
struct Signals {
    float stormK = 0;  // 0, or 0.35..1 in a storm
    float haulK = 0;   // working sails
    float dockK = 0;   // lying still
    float turnK = 0;   // -1..1
    float windX = 0;   // apparent wind over the deck, in slot space
    float windY = 0;
    float blend = 0;  // the helm view's, 0..1
    float showBreath = 1;
    Quat qBal{1, 0, 0, 0};  // holds the figures partly upright as the ship heels
};

// Poses every figure at the work clock t, and writes vertex 8b..8b+7 of box b into `verts`, in
// the model's frame. `verts` must already hold 8 a box. Allocates nothing.
void Fill(float t, const Signals& sig, const Geo& g, Figures& figures, std::vector<Vec3>& verts);

}  // namespace Korvane::Deckhands
