#include "map/coast_map.h"

#include "engine/assets/resources.h"
#include "engine/render/texture.h"
#include "geo/geo_grid.h"
#include "model/geo_math.h"

namespace Korvane::CoastMap {
namespace {

struct Coast {
    TiledBytes field;
    TexturePtr picture;
};

const Coast& Loaded();

// The decoded pixels go on to the texture, which hands them to the device at its first draw; while
// it rests, the tiles make them again.
Coast Load() {
    const std::optional<std::string> file = Resources::Read("Geo/coast_field");
    std::optional<Image> pixels = file ? Image::Decode(*file, true) : std::nullopt;
    if (!pixels) pixels = Image(1, 1, PixelFormat::R8);
    Coast coast{.field = TiledBytes(*pixels)};
    coast.picture = Texture::Create(std::move(*pixels), {.wrapU = Wrap::Repeat});
    coast.picture->RemakeWith([] { return Loaded().field.Picture(); });
    return coast;
}

const Coast& Loaded() {
    static const Coast coast = Load();
    return coast;
}

}  // namespace

const TiledBytes& Field() {
    return Loaded().field;
}

const TexturePtr& Picture() {
    return Loaded().picture;
}

float Inland(Vec2 point) {
    const TiledBytes& field = Field();
    const int column = FloorToInt(point.x / GeoMath::WorldWidth * field.columns);
    const int row = FloorToInt(point.y / GeoMath::WorldHeight * field.rows);
    const uint8_t value = field.At(FloorMod(column, field.columns), Clamp(row, 0, field.rows - 1));
    return (value / 255.0f - 0.5f) / Geo::SdfKmK;
}

bool ShoreNear(Vec2 center, float radius) {
    // With a margin for what the field is too coarse to show.
    constexpr float SurfReach = 18;
    return Inland(center) > -(radius + SurfReach);
}

}  // namespace Korvane::CoastMap
