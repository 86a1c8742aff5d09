/*
 * Paints four clouds into a square of two by two tiles, by one of two methods. The billowing one
 * works out the density of a whole tile first and then marches through it towards the light. The
 * lobed one sums soft discs and takes its light from how the shape changes towards the sun. Both
 * leave nearly empty texels as the black that the atlas was filled with.
 */
#include "render/sky/cumulus_atlas.h"

#include "core/random.h"
#include "render/sky/cloud_noise.h"

#include <array>
#include <vector>

namespace Korvane::WeatherView {
namespace {

constexpr int TileSide = 128;
constexpr float Empty = 0.002f;
// Up and to the left, with a length of about 1, so steps along it keep their size. SunReaching
// relies on both signs.
constexpr Vec2 ToLight{-0.5f, 0.86f};

// In a tile, which runs from -1 to 1 with y up.
struct CuKind {
    // Half the cloud's width: the outline sinks to the base at this distance from the middle.
    float width;
    float height;
    float base;
    // How strongly the towers raise the outline above `base` plus `height`.
    float tower;
};

constexpr std::array<CuKind, 4> Kinds{{
    {0.86f, 0.46f, -0.36f, 0.1f},
    {0.64f, 0.98f, -0.5f, 0.32f},
    {0.92f, 0.3f, -0.22f, 0.05f},
    {0.8f, 0.82f, -0.52f, 0.22f},
}};

Vec2i TexelOf(int index) {
    return {index % TileSide, index / TileSide};
}

Vec2 PointOf(int index) {
    // Takes texel centres: texel 0 lies at -0.992 and texel 127 at 0.992.
    return (Vec2(TexelOf(index)) + 0.5f) * (2.0f / TileSide) - 1.0f;
}

float BorderFade(Vec2 point) {
    // Density is gone by 0.97, which leaves two empty texels along each side of a tile, so that
    // filtering does not mix neighbouring clouds.
    return 1 - SmoothEdge(0.84f, 0.97f, Max(std::abs(point.x), std::abs(point.y)));
}

void Paint(Image& atlas, int tile, int index, Color color) {
    // The low bit of the tile is its column and the next its row: tile 2 starts at (0, 128).
    const Vec2i texel = TexelOf(index) + Vec2i(tile & 1, tile >> 1) * TileSide;
    atlas.Set(texel.x, texel.y, color);
}

// ---- Billowing clouds ----

// Positive inside the cloud.
float BillowShape(Vec2 point, const CuKind& kind, float seed) {
    const float x = point.x + (CuFbm(1.9f * point + Vec2(seed, 0), 4) - 0.5f) * 0.16f;
    const float y = point.y + (CuFbm(1.9f * point + Vec2(0, seed + 13), 4) - 0.5f) * 0.12f;
    // Clamped before the power, since a negative base would give NaN beyond the cloud's width.
    const float profile = std::pow(Clamp01(1 - Square(x / kind.width)), 0.65f);
    const float bumps = (CuBill({1.3f * seed + 3.1f * x, 0.37f * seed}, 4) - 0.5f) * 0.17f;
    const float towers = Max(CuFbm({2.1f * seed + 2.2f * x, 3.3f}, 3) - 0.35f, 0) * 2.2f;
    const float belowTop = kind.base + profile * (kind.height + bumps + kind.tower * towers) - y;
    const float aboveBase = y - kind.base - (CuFbm({6 * x + seed, 1.7f}, 2) - 0.5f) * 0.03f;
    // The nearer of the two limits decides. The base counts 2.5 times, so density builds up faster
    // there and the underside looks firmer than the top.
    const float depth = Min(belowTop, aboveBase * 2.5f);

    const float billows = CuBill({0.7f * seed + 4.3f * x, 4.3f * y}, 5) - 0.5f;
    // The reversed edges make wisps strongest at the rim and nothing from a depth of 0.22 inwards,
    // so they fray the outline without hollowing the core.
    const float wisps = (CuFbm({11 * x + seed, 17 * y}, 3) - 0.35f) * SmoothEdge(0.22f, 0, depth);
    return 3.2f * depth + 0.55f * (billows - wisps);
}

float SunReaching(const std::vector<float>& densities, Vec2i texel) {
    constexpr int steps = 8;
    constexpr float stepTexels = 3.5f;
    float sum = 0;
    for (int step = 1; step <= steps; ++step) {
        const Vec2i at(
            glm::roundEven(Vec2(texel) + ToLight * stepTexels * static_cast<float>(step)));
        // The march only goes left and up, so these two tests are enough to stay inside the tile.
        // Another light direction would need the other two as well.
        if (at.x >= 0 && at.y < TileSide) sum += densities[at.y * TileSide + at.x];
    }
    // The factor after the sum is a step's length in tile units, about 0.055. Eight fully dense
    // steps still let through about 0.21.
    return std::exp(-3.6f * sum * 2 * stepTexels / TileSide);
}

void PaintBillowing(Image& atlas, int tile) {
    const CuKind& kind = Kinds[tile];
    std::vector<float> densities(Square(TileSide));
    for (int i = 0; i < Count(densities); ++i) {
        const float shape = BillowShape(PointOf(i), kind, 7.3f * static_cast<float>(tile) + 3.7f);
        densities[i] = SmoothEdge(0.02f, 0.45f, shape) * BorderFade(PointOf(i));
    }
    // A second pass, because the light of a texel depends on densities in rows above it, which the
    // first pass reaches later.
    for (int i = 0; i < Count(densities); ++i) {
        const float density = densities[i];
        if (density <= Empty) continue;
        const float height = PointOf(i).y;
        const float sun = SunReaching(densities, TexelOf(i));
        const float underside = SmoothLerp(0.62f, 1, (height - kind.base) / 0.3f);
        const float ambient = SmoothLerp(0.09f, 0.24f, (height + 0.55f) / 1.3f);
        const float scattered = 1 - 0.28f * std::exp(-5 * density);
        // A band of thin cloud: nothing below a density of 0.03 or above 0.7, so the bright rim
        // stays off the core.
        const float edge = SmoothEdge(0.03f, 0.25f, density) * SmoothEdge(0.7f, 0.2f, density);
        Paint(atlas, tile, i,
              {density, underside * (ambient + 0.8f * sun * scattered), 1.6f * sun * edge});
    }
}

// ---- Lobed clouds ----

struct Lobe {
    Vec2 centre;
    float radius;
};

std::vector<Lobe> ScatterLobes(int tile) {
    // Seeded by the tile alone, so each build gives the same lobes. Adding or reordering draws
    // changes all that follow.
    Random random(131 * tile + 7001);
    std::vector<Lobe> lobes;
    const int inRow = 6 + tile % 2;
    for (int i = 0; i < inRow; ++i) {
        const float along =
            Clamp01((random.Range(0, 0.6f) + static_cast<float>(i)) / (inRow - 1.0f));
        const float x = Lerp(-0.52f, 0.52f, along);
        const float radius = (1 - std::abs(x) / 0.7f) * 0.17f * random.Range(0.6f, 1.3f) + 0.15f;
        // A lobe of radius 0.3 is centred at -0.09 and reaches down to -0.39, into the band where
        // LobedShape cuts the base flat.
        lobes.push_back({{x, 0.7f * radius - 0.3f}, radius});
    }
    for (int onTop = tile / 2 + 2; onTop > 0; --onTop) {
        const float x = random.Range(-0.35f, 0.35f);
        const float radius = (1 - std::abs(x)) * random.Range(0, 0.1f) + 0.15f;
        lobes.push_back({{x, (1 - std::abs(x)) * random.Range(0, 0.22f) + 0.02f}, radius});
    }
    return lobes;
}

float LobedShape(Vec2 point, const std::vector<Lobe>& lobes, float seed) {
    const Vec2 warp(CuFbm(2.3f * point + Vec2(seed, 0), 3),
                    CuFbm(2.3f * point + Vec2(0, seed + 11), 3));
    float sum = 0;
    for (const Lobe& lobe : lobes) {
        const Vec2 offset = (point + 0.2f * (warp - 0.5f) - lobe.centre) / lobe.radius;
        sum += Square(Max(1 - LengthSquared(offset), 0));
    }
    const float body = sum * SmoothEdge(-0.44f, -0.34f, point.y);
    const float ridges = 0.5f - std::abs(2 * CuFbm(5.5f * point + Vec2(1.7f * seed, 0), 3) - 1);
    // Outside the lobes the ridges add at most 0.5 * 0.34 * 0.15, about 0.026. That is far below
    // the 0.2 at which density starts, so no specks appear in clear sky.
    return body + ridges * 0.34f * Clamp01(2.5f * body + 0.15f);
}

void PaintLobed(Image& atlas, int tile) {
    const std::vector<Lobe> lobes = ScatterLobes(tile);
    const float seed = 7.3f * static_cast<float>(tile);
    for (int i = 0; i < Square(TileSide); ++i) {
        const Vec2 point = PointOf(i);
        const float shape = LobedShape(point, lobes, seed);
        const float density = SmoothEdge(0.2f, 0.46f, shape) * BorderFade(point);
        if (density <= Empty) continue;
        // Positive where the shape thins out towards the light, which is the sunlit side. Level
        // parts give 0 and so start from a light of 0.52.
        const float facing = shape - LobedShape(point + 0.07f * ToLight, lobes, seed);
        const float light =
            Lerp(Clamp01(facing * 2.6f + 0.52f), SmoothEdge(-0.42f, 0.62f, point.y), 0.45f);
        const float rim = density * Clamp01(facing * 6) * SmoothEdge(0.8f, 0.3f, shape);
        Paint(atlas, tile, i, {density, light, rim});
    }
}

}  // namespace

Image BuildCumulusAtlas(bool billowing) {
    Image atlas(2 * TileSide, 2 * TileSide);
    atlas.Fill(Colors::Black);
    for (int tile = 0; tile < Count(Kinds); ++tile) {
        billowing ? PaintBillowing(atlas, tile) : PaintLobed(atlas, tile);
    }
    return atlas;
}

}  // namespace Korvane::WeatherView
