// Makes the coarse relief and zones grids.
#include "bake/world/recipes.h"
#include "bake/world/terrain.h"

namespace Korvane::Bake {
namespace {

// Samples the terrain at the centre of each cell, and lays both grids out alike: row after row,
// with a cell's channels side by side.
void MakeGrids(const Job& job, const Terrain& terrain) {
    std::vector<uint8_t> relief(Geo::W * Geo::H * Geo::Channels);
    std::vector<uint8_t> zones(relief.size());
    // The buffers have their full size beforehand and each row writes its own stretch, so rows
    // need no lock.
    job.ForEach(Geo::H, [&](int row) {
        for (int column = 0; column < Geo::W; ++column) {
            const TerrainCell cell = terrain.Coarse((Vec2(column, row) + 0.5f) * Geo::Cell);
            const int offset = (row * Geo::W + column) * Geo::Channels;
            std::ranges::copy(cell.relief, &relief[offset]);
            std::ranges::copy(cell.zones, &zones[offset]);
        }
    });
    job.Write("Geo/geo_relief.bin", Geo::Encode(relief, Geo::W, Geo::H));
    job.Write("Geo/geo_zones.bin", Geo::Encode(zones, Geo::W, Geo::H));
}

}  // namespace

// The terrain is built inside make because it takes the running job.
Recipe GeoGridsRecipe(const SourceFolders& folders) {
    return {.name = "geo_grids",
            .version = 3,
            .sources = Terrain::Sources(folders),
            .needs = {"coast_field"},
            .make = [=](const Job& job) { MakeGrids(job, Terrain(job, folders)); }};
}

}  // namespace Korvane::Bake
