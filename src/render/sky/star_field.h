// The stars as a mesh of quads, and the turning of the heavens.
#pragma once

#include "engine/assets/mesh_data.h"

#include <array>
#include <string>

namespace Korvane::SkyBodies {

inline bool RealStars1650 = true;  // off, or without the catalogue, the stars are made up
// By sea-wave quality, 0 to 2: made-up stars, or catalogue stars.
inline std::array<int, 3> StarCounts{300, 700, 1400};
inline std::array<int, 3> StarCountsReal{400, 900, 2000};
inline float StarDesat = 0.45f;  // of the catalogue's colours

// What came of reading the catalogue.
inline int RealStarN = 0;
inline std::string RealStarState = "not loaded";

// More stars for a higher quality, 0 to 2. A vertex is a direction with x towards right ascension 0
// and z towards the pole; uv0 is its corner, and uv1 the magnitude and the phase of its twinkling.
MeshData BuildStars(int quality);
Color StarColor(float colorIndex);

// From those axes to the scene's. Radians.
Mat3 SkyRotation(float siderealAngle, float latitude);
// From those axes to the galaxy's: x to its centre, z to its pole.
Mat3 ToGalactic();

}  // namespace Korvane::SkyBodies
