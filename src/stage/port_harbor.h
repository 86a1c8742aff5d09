// The harbour scene, which takes over from the world view while the fleet lies in port.
#pragma once

#include "core/hook.h"
#include "core/vector.h"
#include "stage/port_elem.h"

#include <optional>

namespace Korvane {
class Camera;
}

namespace Korvane::PortHarbor {

inline bool Enabled = true;
inline bool InstantEntry = true;  // The scene stands in for the harbour pilot's drives.

inline bool Active = false;    // Entering, lying in or leaving a harbour.
inline bool Busy = false;      // It is being built, or fades in or out.
inline bool Covering = false;  // The scene covers the world view.

inline constexpr int Layer = 29;  // Only its camera sees this one.
inline Hook<Camera*()> Cam;
// The harbour's camera, drawing in the world's own light: the globe shades what it sees.
inline Hook<bool(const Camera& camera)> LightsWorld;
// Where the harbour's camera shows a building, in GUI pixels; none off screen or not built.
inline Hook<std::optional<Vec2>(PortElem)> ElemOnScreen;
// No window or question of the game screen holds the pointer, so the harbour's camera may turn.
inline Hook<bool()> InputFree;

// What it takes from the open world.
inline bool LiveSky = true;
inline bool LiveLight = true;  // The harbour's camera draws in the world's day and night.
inline bool LiveWeather = true;
inline bool LiveClouds = true;
inline bool SkyAtPort = true;  // The sky is the one over `SkyAnchor`, the port's dock.
inline Hook<std::optional<Vec2>()> SkyAnchor;

}  // namespace Korvane::PortHarbor

namespace Korvane::PortInWorld {

inline bool Active = false;  // A port is shown where it lies on the map, under the world's sky.

}  // namespace Korvane::PortInWorld
