/*
 * Bakes the distance to the coast into a grey picture, block by block, and reads it back for other
 * recipes. A byte holds the scaled distance with the coast at one half. CoastField undoes the same
 * scale and texel size, so writer and reader must change together.
 */
#include "bake/world/coast_field.h"

#include "bake/picture.h"
#include "bake/world/coast_distance.h"
#include "bake/world/land.h"
#include "bake/world/recipes.h"
#include "core/color.h"
#include "geo/geo_grid.h"

namespace Korvane::Bake {
namespace {

constexpr std::string_view FieldFile = "Geo/coast_field.png";
constexpr int TexelSide = 5;  // map units
constexpr int Reach = 80;     // where the field saturates
constexpr int BlockSide = 200;

void FillBlock(const LandMask& mask, int firstColumn, int firstRow, Raster<uint8_t>& field) {
    // Samples the middle square of each texel: texel 3 covers squares 15 to 19 and is measured at
    // 17.
    const MaskWindow window{.west = firstColumn * TexelSide + TexelSide / 2,
                            .south = firstRow * TexelSide + TexelSide / 2,
                            .columns = BlockSide,
                            .rows = std::min(BlockSide, field.height - firstRow),
                            .stride = TexelSide};
    const Raster<float> inland = CoastDistance(mask, window, Reach);
    for (int row = 0; row < window.rows; ++row) {
        for (int column = 0; column < window.columns; ++column) {
            field(firstColumn + column, firstRow + row) =
                ToByte(0.5f + inland(column, row) * Geo::SdfKmK);
        }
    }
}

void MakeCoastField(const Job& job) {
    const LandMask mask = LoadLand(job);
    Raster<uint8_t> field(LandMask::Width / TexelSide, LandMask::Height / TexelSide);
    // Blocks are written at full width, so the field's width must be a multiple of BlockSide.
    // Upwards the count is rounded up, and FillBlock cuts the last blocks short.
    const int across = field.width / BlockSide;
    const int up = (field.height + BlockSide - 1) / BlockSide;
    job.ForEach(across * up, [&](int block) {
        FillBlock(mask, block % across * BlockSide, block / across * BlockSide, field);
    });
    job.Write(FieldFile, EncodePng({field.width, field.height, 1, std::move(field.samples)}));
}

}  // namespace

Recipe CoastFieldRecipe() {
    return {.name = "coast_field", .version = 1, .needs = {"land"}, .make = MakeCoastField};
}

CoastField::CoastField(const Job& job) {
    Picture picture = LoadPicture({job.Input("coast_field", FieldFile)}, 1);
    field.width = picture.width;
    field.height = picture.height;
    field.samples = std::move(picture.bytes);
}

float CoastField::Inland(Vec2 point) const {
    // Shifts by half a texel so that whole numbers fall on texel centres: 17.5 / 5 - 0.5 = 3.
    const Vec2 texel = point / static_cast<float>(TexelSide) - 0.5f;
    return (field.Blend(texel.x, texel.y) / 255 - 0.5f) / Geo::SdfKmK;
}

}  // namespace Korvane::Bake
