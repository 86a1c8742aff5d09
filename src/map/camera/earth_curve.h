// The deck view shows the flat map as if it lay on a small globe: things drop away with the square
// of their distance from the eye. Shaders do this with Bend (assets/shaders/world.glsl); whatever
// is projected by hand goes through Bent.
#pragma once

#include "core/vector.h"
#include "map/ship_scale.h"

#include <span>
#include <string>

namespace Korvane {

class Camera;

namespace FleetCamera {

inline bool CurveKey = true;      // the master switch; off, the views also switch without a fade
inline bool CurveModes43 = true;  // which table of radii is in use
inline int CurveStep = 2;         // in that table; 0 is flat
inline float CurveR = 4000;       // the radius last selected, in map units

std::span<const float> CurveSteps();
std::string CurveLabel();
void CurveNext();

// Whether the curve applies in this frame: not in the map view, and not in battle.
bool CurveLive();

Vec3 Bent(Vec3 point);
// Whether something `height` tall is hidden by the earth.
bool BelowHorizon(Vec2 point, float height);

inline float HideShipH() {
    return ShipScale::HideShipH0 * ShipScale::Rel();
}
inline float HidePortH() {
    return ShipScale::HidePortH0 * ShipScale::Rel();
}

// Publishes the curve and the haze for the deck camera as it now stands, or with null ends them.
void CurveApply(Camera* deckCamera);

}  // namespace FleetCamera
}  // namespace Korvane
