#include "map/geo/globe_shading.h"

#include "engine/render/shader_values.h"
#include "engine/render/texture.h"
#include "map/geo/geo_grids.h"
#include "map/geo/geo_tiles.h"
#include "map/geo/rock_texture.h"
#include "map/terrain/biome.h"
#include "online/content/content_store.h"

namespace Korvane::Geo {
namespace {

constexpr float SunAzimuth = 135;
constexpr float SunElevation = 35;
constexpr float Ambient = 0.45f;
constexpr float NormalK = 2;  // steepens the map's hill shading
constexpr float Month = 6;

// Rock shows between these heights of the peaks over the valleys, and between these slopes.
constexpr float RockA = 5;
constexpr float RockB = 14;
constexpr float SlopeRockA = 0.35f;
constexpr float SlopeRockB = 0.7f;

// Widths are in map units, the period in seconds.
constexpr float SurfRun = 1.1f;
constexpr float SurfWet = 0.8f;
constexpr float BeachW = 3.5f;
constexpr float BreakW = 1.2f;
constexpr float ShipRunK = 1.5f;

void PublishShore(ShaderValues& globals) {
    globals.Set("_GeoShore", Vec4(SmoothSdf, ShoreLift, Surf, ZoneTint));
    globals.Set("_GeoSurf", Vec4(SurfRun, SurfWet, BeachW, SdfKmK));
    globals.Set("_GeoSurf3", Vec4(BreakW, ShipRunK, SlopeRockA, SlopeRockB));
    PublishShoreShips();
}

void PublishRock(ShaderValues& globals) {
    if (RockNormOn && !globals.GetTexture("_RockDetailNorm")) {
        // Blending two mipmap levels would double its cost on the software renderer.
        const Sampling oneLevel{Filter::Bilinear, Wrap::Repeat, Wrap::Repeat, true};
        TexturePtr rock = Texture::Create(MakeRockImage(), oneLevel);
        rock->name = "RockDetailNorm";
        globals.Set("_RockDetailNorm", std::move(rock));
    }
    globals.Set("_RockNormOn", RockNormOn ? 1.0f : 0.0f);
}

Sunlight AdvanceSun() {
    if (!CommonSun) {
        StopDaylight();
    } else if (const std::optional<Sunlight> light = AdvanceDaylight()) {
        return *light;
    }
    const float elevation = SunElevation * DegToRad;
    return {Vec3(HeadingVector(SunAzimuth) * std::cos(elevation), std::sin(elevation)), Diffuse};
}

void PublishGlobe(ShaderValues& globals) {
    const Sunlight sun = AdvanceSun();
    globals.Set("_GeoRelief", ReliefTexture());
    globals.Set("_GeoClim", ClimateTexture());
    globals.Set("_GeoSun", Vec4(sun.direction, Ambient));
    globals.Set("_GeoPar", Vec4(sun.direct, LayersOn() ? 0 : LiftK * HMax, SnowLow, SnowHigh));
    globals.Set("_GeoPar2", Vec4(CoastA, CoastB, RockA, RockB));
    globals.Set("_GeoForest", Vec4(ForestsOn(), TreeR, GroveScale, 0));
}

}  // namespace

void Tick(const TexturePtr& sdf) {
    if (Key && ContentStore::Settled()) Load();
    On = Key && Loaded();
    GeoTiles::Tick(Key);

    ShaderValues& globals = ShaderGlobals();
    globals.Set("_GeoOn", On ? 1.0f : 0.0f);
    globals.Set("_GeoSdf", sdf);
    globals.Set("_GeoPar3", Vec4(NormalK, Month, HMax, CommonSun && On));
    PublishShore(globals);
    PublishRock(globals);
    if (On) {
        PublishGlobe(globals);
    } else {
        globals.Set("_GeoClim", Biome::Picture());
        StopDaylight();
    }
}

}  // namespace Korvane::Geo
