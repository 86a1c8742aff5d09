// The height of the ground: the coast field and the relief grids, refined by the detail tiles and
// roughened by ridges. Heights are map units above the sea, so a point stands at z = SeaLevelZ - h.
#pragma once

#include "core/vector.h"

namespace Korvane::Geo {

// Negative at sea. 0 everywhere while Geo::On is false.
float Height(Vec2 point);

// Where a prop stands: never below the sea.
float Ground(Vec2 point);

// Rises from 0 at the coast to 1 where the land has its full height.
float CoastK(Vec2 point);

// The distance to the coast, positive on land.
float CoastKm(Vec2 point);

// 0..1: for a point of the lattice, and smoothly between them.
float Hash(int x, int y);
float Noise(Vec2 point);

// 1 on the crest of a ridge, 0 in a valley.
float Ridge(Vec2 point);

}  // namespace Korvane::Geo
