// Which fleets lie under a tap, by their labels or their ships.
#pragma once

#include "core/vector.h"
#include "model/fwd.h"

#include <vector>

namespace Korvane::FleetLabels {

inline bool NewTap = true;  // taps use PickAll, not the other two
inline float TapDp = 48;    // the side of the tap's box, in interface units
inline int PickMax = 8;

// Nearest first. The tap is in GUI pixels, y down; `unit` is the interface unit in pixels.
std::vector<CaptainPtr> PickAll(Vec2 tapDown, float unit);
// The label at a GUI point, or null.
CaptainPtr HitTest(Vec2 tapDown);
// The nearest ship within `radius` pixels of a point whose y runs UP, or null.
CaptainPtr HitShip(Vec2 tapUp, float radius);

}  // namespace Korvane::FleetLabels
