// Straight distances on the flat map, in map units, taken the short way round the world.
#pragma once

#include "model/geo_math.h"
#include "model/port_data.h"

namespace Korvane {

inline float Dist(Vec2 a, Vec2 b) {
    return Length(GeoMath::Delta(a, b));
}

inline float DockDist(const PortData& a, const PortData& b) {
    return Dist(a.Dock(), b.Dock());
}

}  // namespace Korvane
