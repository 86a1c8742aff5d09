// The view from the flagship's helm.
#pragma once

#include "core/hook.h"
#include "core/vector.h"

namespace Korvane::HelmView3D {

inline bool On = false;
inline int State = 0;  // the card it shows; the crew mans the helm at 1 and the guns at 4
inline bool SailsSeeThrough = false;  // The flagship's sails would block it.

// TODO(render/characters): connect these two. Until then a tap on the flagship is one on the sea.
inline Hook<void()> Enter;
// One of the view's own controls lies at this GUI point.
inline Hook<bool(Vec2)> Covers;

}  // namespace Korvane::HelmView3D
