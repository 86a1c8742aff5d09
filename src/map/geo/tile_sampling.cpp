/*
 * Answers point queries on the CPU from the tiles in the atlas. Find turns a point into a Spot,
 * whose edge weight decides how far the tile's value replaces the coarse one. With no atlas, no
 * tile or the plane switched off, the coarse value stays as it was. A Spot refers into the atlas,
 * so it must not be kept past a Place, which may reuse the slot.
 */
#include "map/geo/tile_sampling.h"

#include "map/geo/byte_grid.h"
#include "map/geo/geo_tiles.h"
#include "map/geo/tile_atlas.h"
#include "model/geo_math.h"

namespace Korvane::GeoTiles {
namespace {

// A tile's coast plane is clipped far from the shore, and is trusted less between these offsets.
constexpr float CoastTrusted = 0.4f;
constexpr float CoastClipped = 0.49f;

// A point within a resident tile.
struct Spot {
    const Tile& tile;
    const Layout& layout;
    Vec2 local;  // 0..1 from the south-west corner

    // Each absent neighbour lowers the weight within EdgeR of the side or corner it shares. For a
    // corner the larger gap counts: 10 from the east and 25 from the north leaves a missing
    // north-east neighbour without effect.
    float Edge() const {
        const auto gapTo = [this](int side, float at) {
            return side == 0 ? 0 : (side < 0 ? at : 1 - at) * layout.tileKm;
        };
        float weight = 1;
        for (int bit = 0; bit < Count(Neighbours); ++bit) {
            if (tile.mask >> bit & 1) continue;
            const auto [east, north] = Neighbours[bit];
            weight *= Smooth01(Max(gapTo(east, local.x), gapTo(north, local.y)) / EdgeR);
        }
        return weight;
    }

    // Skips the apron, the extra samples round the tile. With 68 samples and an apron of 2, local
    // 0 maps to 2 and local 1 to 66, so blending at the edge still has samples beyond it.
    Vec2 InSamples(int samples, int apron) const {
        return local * static_cast<float>(samples - 2 * apron) + static_cast<float>(apron);
    }

    ByteGrid Channel(const std::vector<std::uint8_t>& image, int channel) const {
        return {image.data() + channel, layout.ln, layout.ln, Geo::Channels};
    }

    float Land(const std::vector<std::uint8_t>& image, int channel) const {
        return Channel(image, channel).Blend(InSamples(layout.ln, layout.lap));
    }
};

std::optional<Spot> Find(Vec2 point) {
    const TileAtlas* atlas = Atlas();
    if (!atlas) return std::nullopt;
    const Vec2 inTiles = Vec2(GeoMath::WrapX(point.x), point.y) / atlas->GetLayout().tileKm;
    // Floored before the cast: a row of -0.2 must become -1, which is absent, where truncation
    // alone would give row 0.
    const Vec2 corner = glm::floor(inTiles);
    const Tile* tile = atlas->At(TruncToInt(corner.x), TruncToInt(corner.y));
    if (!tile) return std::nullopt;
    return Spot{*tile, atlas->GetLayout(), inTiles - corner};
}

}  // namespace

float SdfAt(Vec2 point, float coarse) {
    const std::optional<Spot> spot = Find(point);
    if (!Coast || !spot) return coarse;
    const Layout& layout = spot->layout;
    const ByteGrid plane{spot->tile.coast.data(), layout.cn, layout.cn};
    const float offset = plane.Blend(spot->InSamples(layout.cn, layout.cap)) - 0.5f;
    // Near the clipping limit the plane no longer tells the distance, so the coarse field takes
    // over.
    const float trust = 1 - SmoothEdge(CoastTrusted, CoastClipped, std::abs(offset));
    // Rescales the offset to the coarse field's slope. Were coastK four times SdfKmK, an offset of
    // 0.2 would become 0.05, giving 0.55.
    return Lerp(coarse, offset * (Geo::SdfKmK / layout.coastK) + 0.5f, spot->Edge() * trust);
}

// Upland uses the returned weight to shrink its own ridges where the tile brings real ones.
float ReliefAt(Vec2 point, Geo::Relief& relief) {
    const std::optional<Spot> spot = Find(point);
    if (!Relief || !spot) return 0;
    const float weight = spot->Edge();
    relief.base =
        Lerp(relief.base, spot->Land(spot->tile.rel, Geo::BaseChannel) * Geo::HMax, weight);
    relief.peak =
        Lerp(relief.peak, spot->Land(spot->tile.rel, Geo::PeakChannel) * Geo::HMax, weight);
    return weight;
}

float ZonesAt(Vec2 point, Geo::Climate& climate) {
    const std::optional<Spot> spot = Find(point);
    if (!Zones || !spot) return 0;
    const auto& image = spot->tile.zon;
    const float weight = spot->Edge();
    climate.dry = Lerp(climate.dry, spot->Land(image, Geo::DryChannel), weight);
    climate.cold = Lerp(climate.cold, spot->Land(image, Geo::ColdChannel), weight);
    climate.forest = Lerp(climate.forest, spot->Land(image, Geo::ForestChannel), weight);
    // A class cannot be blended, so it switches over at half weight. It sits in the high four
    // bits: 0x35 is class 3.
    if (weight > 0.5f) {
        const Vec2i nearest(spot->InSamples(spot->layout.ln, spot->layout.lap));
        const int classByte = spot->Channel(image, Geo::ClassChannel).At(nearest.x, nearest.y);
        climate.zone = static_cast<Geo::ZoneClass>(classByte >> 4);
    }
    return weight;
}

}  // namespace Korvane::GeoTiles
