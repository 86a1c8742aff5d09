// The packaged coast field of the whole world: 0.5 on the coast, rising inland by Geo::SdfKmK a
// map unit. It is loaded once, on first use.
#pragma once

#include "core/vector.h"
#include "engine/render/fwd.h"
#include "map/geo/tiled_bytes.h"

namespace Korvane::CoastMap {

// One byte to a pixel, row 0 in the south. Without the file it is a single pixel of open sea.
const TiledBytes& Field();
// Repeats east-west.
const TexturePtr& Picture();

// Map units inland, negative at sea, to the nearest pixel. Open sea reads as about -79.
float Inland(Vec2 point);
// False only if neither land nor its surf can lie in the circle.
bool ShoreNear(Vec2 center, float radius);

}  // namespace Korvane::CoastMap
