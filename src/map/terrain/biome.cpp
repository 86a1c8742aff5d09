/*
 * Answers for coast distance and biome at a map point. The coast field is borrowed through
 * LoadSdf, with the navigation grid in its place until then, while Build paints the biome image
 * and keeps it here. Desert and Mountain read that image, and the texture is made from the same
 * one. Unload lets go of all three.
 */
#include "map/terrain/biome.h"

#include "engine/render/texture.h"
#include "geo/geo_grid.h"
#include "map/geo/tiled_bytes.h"
#include "map/terrain/biome_map.h"
#include "navigation/chart.h"
#include "simulation/core/world_sim.h"

namespace Korvane::Biome {
namespace {

const TiledBytes* sdf = nullptr;
Image biomes;
TexturePtr picture;

Vec2 InSamples(Vec2 point) {
    return {WorldMap::WrapX(point.x) / WorldMap::WorldW * static_cast<float>(sdf->columns),
            point.y / WorldMap::WorldH * static_cast<float>(sdf->rows)};
}

// Both answers lie 0.3 from the coast's 0.5, so Land works on them with margins below 0.3. Without
// a world everything is sea.
float FromNavigationGrid(Vec2 point) {
    const bool land =
        WorldSim::I && WorldSim::I->chart->grid.ClassAt(point.x, point.y) == CellClass::Land;
    return land ? 0.8f : 0.2f;
}

Color WeightsAt(Vec2 point) {
    if (!Ready()) return Colors::Black;
    return biomes.At(Clamp(TruncToInt(point.x / Geo::Cell), 0, biomes.width - 1),
                     Clamp(TruncToInt(point.y / Geo::Cell), 0, biomes.height - 1));
}

}  // namespace

void LoadSdf(const TiledBytes& field) {
    // An empty field counts as not loaded, which keeps the lookups off a grid without samples.
    sdf = field.Empty() ? nullptr : &field;
}

bool SdfLoaded() {
    return sdf != nullptr;
}

float Sdf(Vec2 point) {
    if (!SdfLoaded()) return FromNavigationGrid(point);
    const Vec2 sample = InSamples(point);
    return sdf->At(Clamp(TruncToInt(sample.x), 0, sdf->columns - 1),
                   Clamp(TruncToInt(sample.y), 0, sdf->rows - 1)) /
           255.0f;
}

float SdfSmooth(Vec2 point) {
    return SdfLoaded() ? sdf->Blend(InSamples(point)) : FromNavigationGrid(point);
}

void Build(const WorldMap& grid) {
    biomes = PaintBiomes(grid);
    // The texture copies the biomes only when a shader first samples it.
    picture = Texture::Create(biomes);
    picture->name = "Biome";
    // The image has to outlive Build, since this reads it whenever the texture is made, and
    // WeightsAt reads it too.
    picture->RemakeWith([] { return biomes; });
    picture->Rest();
}

bool Ready() {
    return picture != nullptr;
}

float Desert(Vec2 point) {
    return WeightsAt(point).r;
}

float Mountain(Vec2 point) {
    return WeightsAt(point).g;
}

const TexturePtr& Picture() {
    return picture;
}

void Unload() {
    sdf = nullptr;
    biomes = {};
    picture = nullptr;
}

}  // namespace Korvane::Biome
