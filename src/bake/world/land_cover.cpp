#include "bake/world/land_cover.h"

#include "bake/picture.h"
#include "bake/world/coast_field.h"
#include "model/geo_math.h"

namespace Korvane::Bake {
namespace {

// Map units inland. The sea darkens the pixels near it, which would turn a desert's coast green, so
// those count only where no clear one is at hand, and the very nearest not at all.
constexpr float ClearOfSea = 22;
constexpr float ClearOfShore = 5;
constexpr int ClearSpreadPixels = 2;
constexpr int SpreadPixels = 4;
constexpr float Unknown = -1;
constexpr Vec4 RemoteIsland{0.2f, 0.7f, 0, 0.3f};  // too small to show in the picture

Vec4 CoverOfColour(Vec3 colour) {
    // Sand and salt can be as bright as snow, but are yellower.
    const float snow = SmoothEdge(140, 200, colour.b) * SmoothEdge(22, 8, colour.r - colour.b);
    const float warmth = (colour.r - colour.g) / (colour.r + colour.g + 1);
    const float paleness = std::pow(InverseLerp(18, 215, colour.r), 1.3f);
    const float bare = 0.82f * paleness + 0.18f * SmoothEdge(-0.3f, 0.14f, warmth);
    const float forest = SmoothEdge(0.66f, 0.02f, bare);
    return {bare * (1 - snow), forest * (1 - snow), snow, SmoothEdge(0.04f, 0.24f, warmth)};
}

bool LooksLikeWater(Vec3 colour) {
    return colour.b > colour.r + 12 || colour.g < 20;
}

// Gives each unknown pixel that touches known ones their mean.
Raster<Vec4> Spread(const Raster<Vec4>& covers) {
    Raster<Vec4> spread = covers;
    for (int row = 0; row < covers.height; ++row) {
        for (int column = 0; column < covers.width; ++column) {
            Vec4 sum(0);
            float known = 0;
            for (int near = 0; near < 9 && covers(column, row).x == Unknown; ++near) {
                const Vec4& other = covers.At(column + near % 3 - 1, row + near / 3 - 1);
                if (other.x != Unknown) {
                    sum += other;
                    ++known;
                }
            }
            if (known > 0) {
                spread(column, row) = sum / known;
            }
        }
    }
    return spread;
}

// Fills in the unknown pixels that lie at least so far inland.
void ReadInland(Raster<Vec4>& covers, const Picture& picture, const CoastField& coast,
                float inland) {
    const uint8_t* pixel = picture.bytes.data();
    for (int row = 0; row < covers.height; ++row) {
        for (int column = 0; column < covers.width; ++column, pixel += 3) {
            const Vec2 share = (Vec2(column, row) + 0.5f) / Vec2(covers.width, covers.height);
            const Vec2 point(share.x * GeoMath::WorldWidth, GeoMath::YOfLat(share.y * 180 - 90));
            const Vec3 colour(pixel[0], pixel[1], pixel[2]);
            if (covers(column, row).x == Unknown && !LooksLikeWater(colour) &&
                coast.Inland(point) > inland) {
                covers(column, row) = CoverOfColour(colour);
            }
        }
    }
}

}  // namespace

Source LandCover::File(const SourceFolders& folders) {
    return {folders.system / "marble/data/maps/earth/bluemarble/bluemarble.jpg", "marble-qt-data"};
}

LandCover::LandCover(const Source& file, const CoastField& coast) {
    const Picture picture = LoadPicture(file, 3);
    covers = {picture.width, picture.height, Vec4(Unknown)};
    ReadInland(covers, picture, coast, ClearOfSea);
    for (int step = 0; step < ClearSpreadPixels; ++step) {
        covers = Spread(covers);
    }
    ReadInland(covers, picture, coast, ClearOfShore);
    for (int step = 0; step < SpreadPixels; ++step) {
        covers = Spread(covers);
    }
    std::ranges::replace(covers.samples, Vec4(Unknown), RemoteIsland);
}

Cover LandCover::At(Vec2 point) const {
    const Vec2 share(point.x / GeoMath::WorldWidth, (GeoMath::LatOfY(point.y) + 90) / 180);
    const Vec2 pixel = share * Vec2(covers.width, covers.height) - 0.5f;
    const Vec4 cover = covers.Blend(pixel.x, pixel.y);
    return {cover.x, cover.y, cover.z, cover.w};
}

}  // namespace Korvane::Bake
