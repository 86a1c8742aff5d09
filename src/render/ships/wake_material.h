// What all wakes share: their quality, their material, and the wash that they send to the shore.
#pragma once

#include "core/vector.h"
#include "engine/render/fwd.h"

namespace Korvane::Wakes {

// 0 to 2. It is kept in the preferences.
int Quality();
void SetQuality(int quality);

// Brought up to date once in each frame. Null without the shader, which is looked for again
// every two seconds.
const MaterialPtr& Mat();

struct Wash {
    Vec2 position;
    Vec2 forward;
    float strength = 0;
    float breadth = 0;
    float reach = 0;
};

// Of those offered since the last flush, the sea's shader gets the four nearest to the camera.
void ShoreAdd(const Wash& wash);
void ShoreFlush();

}  // namespace Korvane::Wakes
