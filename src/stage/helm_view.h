// The view from the flagship's helm.
#pragma once

namespace Korvane::HelmView3D {

inline bool On = false;

}  // namespace Korvane::HelmView3D
