// The relief and the climate at any point of the map. The coarse grids, the detail tiles and the
// chart are all samplings of this.
#pragma once

#include "bake/world/coast_field.h"
#include "bake/world/elevation.h"
#include "bake/world/land_cover.h"
#include "geo/geo_grid.h"

#include <array>

namespace Korvane::Bake {

// One cell of the relief grid and of the zones grid.
struct TerrainCell {
    std::array<uint8_t, Geo::Channels> relief{};
    std::array<uint8_t, Geo::Channels> zones{};
};

struct Terrain {
    // What a recipe that makes a Terrain must list, beside its need of "coast_field".
    static std::vector<Source> Sources(const SourceFolders& folders);

    Terrain(const Job& job, const SourceFolders& folders);

    TerrainCell Coarse(Vec2 point) const;

    // With ridges, valleys and glades that the sources are too coarse to show.
    TerrainCell Detailed(Vec2 point) const;

    const CoastField coast;
    const Elevation elevation;
    const LandCover cover;
};

// From 0 in the tropics to 1 where nothing grows.
float Coldness(Vec2 point, float metres);

}  // namespace Korvane::Bake
