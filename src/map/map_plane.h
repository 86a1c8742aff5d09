// Where the map lies in the scene.
#pragma once

namespace Korvane {

// The z of the calm sea. A point h above it has z = SeaLevelZ - h.
inline constexpr float SeaLevelZ = 10;

}  // namespace Korvane
