#include "map/geo/relief_height.h"

#include "core/value_noise.h"
#include "map/geo/tile_sampling.h"
#include "map/terrain/biome.h"
#include "model/geo_math.h"

namespace Korvane::Geo {
namespace {

// Slopes are map units of height for a unit of the coast field.
constexpr float SeaSlope = 150;
constexpr float SeaFloor = 25;
constexpr float ShoreRise = 20;
constexpr float ShoreCap = 1.2f;

constexpr float RidgeScale = 38;
constexpr float RidgeK = 0.85f;      // how much of the way to the peaks the ridges reach
constexpr float DetailRidge = 0.3f;  // what is left of that where a tile has ridges of its own

constexpr float BumpFrequency = 0.11f;
constexpr float BumpShare = 0.25f;  // of the base height
constexpr float TallestBump = 1.5f;

// The coast field less one half.
float Inland(Vec2 point) {
    return GeoTiles::SdfAt(point, Biome::SdfSmooth(point)) - 0.5f;
}

float Upland(Vec2 point) {
    Relief relief = CoarseRelief(point);
    const float tileWeight = GeoTiles::ReliefAt(point, relief);
    if (!Solid) return relief.base;
    const float ridge = Ridge(point);
    const float rise = ridge * std::sqrt(ridge) * (relief.peak - relief.base) * RidgeK *
                       Lerp(1, DetailRidge, tileWeight);
    const float bump =
        (Noise(point * BumpFrequency) - 0.5f) * Min(BumpShare * relief.base, TallestBump);
    return Max(relief.base + rise + bump, 0);
}

}  // namespace

float Height(Vec2 point) {
    if (!On) return 0;
    point.x = GeoMath::WrapX(point.x);
    const float inland = Inland(point);
    if (inland < 0) return Max(inland * SeaSlope, -SeaFloor);
    const float ramp = Smooth01(inland / (CoastB - 0.5f));
    return PortK(point) * (ramp * Upland(point) * LiftK + Min(ShoreCap, inland * ShoreRise));
}

float Ground(Vec2 point) {
    return LayersOn() ? Max(Height(point), 0) : LiftK * CoarseRelief(point).base * CoastK(point);
}

float CoastK(Vec2 point) {
    return SmoothEdge(CoastA, CoastB, Biome::Sdf(point));
}

float CoastKm(Vec2 point) {
    point.x = GeoMath::WrapX(point.x);
    return Inland(point) / SdfKmK;
}

float Hash(int x, int y) {
    const std::uint32_t bits = LatticeBits(x, y, 0);
    return static_cast<float>((bits & 0xFFFFFF) ^ bits >> 16) / (1 << 24);
}

float Noise(Vec2 point) {
    return ValueNoise(point, [](int x, int y) { return Hash(x, y); });
}

float Ridge(Vec2 point) {
    const Vec2 scaled = point * (1 / RidgeScale);
    const float broad = Crest(Noise(scaled));
    const float middle = Crest(Noise(2.3f * scaled + Vec2(17.3f, 5.1f)));
    const float fine = Crest(Noise(5.5f * scaled + Vec2(41.7f, 23.9f)));
    return Clamp01((0.6f * broad + 0.28f * broad * middle + 0.12f * middle * fine) / 0.75f);
}

}  // namespace Korvane::Geo
