// Streams the detail tiles round the camera: asks the content store for them, nearest first,
// decodes them in the background, and places one a frame in the atlas. Without an index or without
// a tile, the coarse grids answer. tile_sampling.h reads what is resident.
#pragma once

#include <string>

namespace Korvane::GeoTiles {

class TileAtlas;

inline bool On = true;

// Which of a tile's planes are used.
inline bool Coast = true;
inline bool Relief = true;
inline bool Zones = true;

inline int AtlasSide = 6;  // slots along a side, 2 to 8; read when the atlas is made

inline constexpr float EdgeR = 25;  // over which a tile fades out towards an absent neighbour

void Tick(bool allowed);
void Unload();

// Null until there is an index.
const TileAtlas* Atlas();

// Changes once the resident tiles have changed and then rested: the moment to rebuild from them.
int StableVersion();

// One line for a diagnostics page.
std::string Status();

}  // namespace Korvane::GeoTiles
