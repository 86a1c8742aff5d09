// Blends what the resident detail tiles say of a point into the coarse values. A tile counts for
// less towards an edge that has no resident neighbour, and where there is none nothing changes.
// assets/shaders/Map/geography.glsl does the same for the shaders.
#pragma once

#include "map/geo/geo_grids.h"

namespace Korvane::GeoTiles {

// Takes and gives a value of the coarse coast field.
float SdfAt(Vec2 point, float coarse);

// These give the tile's weight, 0 to 1.
float ReliefAt(Vec2 point, Geo::Relief& relief);
float ZonesAt(Vec2 point, Geo::Climate& climate);

}  // namespace Korvane::GeoTiles
