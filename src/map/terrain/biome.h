// Two fields over the whole world. The coast field is 0.5 on the coast, more inland and less at
// sea. The biome map knows only deserts and mountain ranges, from two small tables, and stands in
// for the relief and climate grids when those are off.
#pragma once

#include "core/vector.h"
#include "engine/render/fwd.h"

namespace Korvane {

class TiledBytes;
class WorldMap;

namespace Biome {

// Reads `field` from now on, so that must last until Unload.
void LoadSdf(const TiledBytes& field);
bool SdfLoaded();

// The nearest sample, and a blend of four. Until the field is loaded they answer from the
// navigation grid of WorldSim::I: 0.8 on land and 0.2 elsewhere.
float Sdf(Vec2 point);
float SdfSmooth(Vec2 point);

inline bool Land(Vec2 point, float margin) {
    return Sdf(point) > 0.5f + margin;
}

void Build(const WorldMap& grid);
bool Ready();

// 0..1; 0 at sea and until the map is built.
float Desert(Vec2 point);
float Mountain(Vec2 point);

// Red is desert and green is mountain. Null until the map is built.
const TexturePtr& Picture();

void Unload();

}  // namespace Biome
}  // namespace Korvane
