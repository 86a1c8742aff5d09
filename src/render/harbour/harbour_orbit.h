// The harbour camera's orbit round what it looks at: the angles that a drag turns, the zoom that a
// pinch or the wheel sets, and the limits that hold them.
#pragma once

#include "core/vector.h"
#include "render/harbour/harbour.h"

#include <functional>

namespace Korvane::PortHarbor {

struct Orbit {
    float yaw = 0;  // degrees; 0 looks in from the sea
    float pitch = 16;
    float zoomK = 1;
};

// A drag of the pointer by so many pixels, with y running up.
void DragOrbit(Orbit& orbit, Vec2 pixels);
// A pinch from one spread of the fingers to another, or a notch of the wheel.
void PinchOrbit(Orbit& orbit, float spreadBefore, float spreadNow);
void WheelOrbit(Orbit& orbit, float notches);

// How far out the camera stands, times its own distance: it glides in after the fade from black,
// and draws back while the harbour fades out. `glideT` counts the glide on.
float DistanceFactor(Phase phase, float phaseT, float& glideT, float seconds);
// Within 12 and 1200 m.
float OrbitDistance(float factor, float base, float zoomK);
// The camera's point in the scene's frame (z down), never less than 2 m above the ground under it.
Vec3 OrbitEye(Vec3 target, float distance, const Orbit& orbit,
              const std::function<float(float x, float y)>& ground);

}  // namespace Korvane::PortHarbor
