#include "map/coast_map.h"

#include "engine/assets/resources.h"
#include "engine/render/texture.h"
#include "geo/geo_grid.h"
#include "model/geo_math.h"

namespace Korvane::CoastMap {
namespace {

Image Load() {
    const std::optional<std::string> file = Resources::Read("Geo/coast_field");
    std::optional<Image> field = file ? Image::Decode(*file, true) : std::nullopt;
    return field ? std::move(*field) : Image(1, 1, PixelFormat::R8);
}

}  // namespace

const Image& Pixels() {
    static const Image pixels = Load();
    return pixels;
}

const TexturePtr& Picture() {
    static const TexturePtr picture = Texture::Create(Pixels(), {.wrapU = Wrap::Repeat});
    return picture;
}

float Inland(Vec2 point) {
    const Image& field = Pixels();
    const int column = FloorToInt(point.x / GeoMath::WorldWidth * field.width);
    const int row = FloorToInt(point.y / GeoMath::WorldHeight * field.height);
    const uint8_t value =
        *field.Pixel(FloorMod(column, field.width), Clamp(row, 0, field.height - 1));
    return (value / 255.0f - 0.5f) / Geo::SdfKmK;
}

bool ShoreNear(Vec2 center, float radius) {
    // With a margin for what the field is too coarse to show.
    constexpr float SurfReach = 18;
    return Inland(center) > -(radius + SurfReach);
}

}  // namespace Korvane::CoastMap
