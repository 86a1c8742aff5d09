// The view from the flagship's helm.
#pragma once

namespace Korvane::HelmView3D {

inline bool On = false;
inline bool SailsSeeThrough = false;  // The flagship's sails would block it.

}  // namespace Korvane::HelmView3D
