// The world repeats east and west, so a point near the 180th meridian has two places in the scene.
#pragma once

#include "model/geo_math.h"

namespace Korvane {

// The copy of a map point, a whole world east or west if need be, that is nearest to `origin`.
inline Vec2 CopyNear(Vec2 origin, Vec2 point) {
    const float worlds = Round((point.x - origin.x) / GeoMath::WorldWidth);
    return {point.x - worlds * GeoMath::WorldWidth, point.y};
}

}  // namespace Korvane
