#include "map/geo/globe_shading.h"

#include "engine/render/camera.h"
#include "engine/render/shader_values.h"
#include "engine/render/texture.h"
#include "map/geo/geo_grids.h"
#include "map/geo/geo_tiles.h"
#include "map/geo/rock_texture.h"
#include "map/terrain/biome.h"
#include "model/geo_math.h"
#include "online/content/content_store.h"
#include "stage/battle_screen.h"
#include "stage/port_harbor.h"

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
}

void PublishRock(ShaderValues& globals) {
    if (RockNormOn && !globals.GetTexture("_RockDetailNorm")) {
        TexturePtr rock = Texture::Create(MakeRockImage(), Tiling);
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
    globals.Set("_GeoFog", Vec4(FogBlanket, FogThick, GeoMath::WorldWidth, GeoMath::WorldHeight));
    globals.Set("_GeoForest", Vec4(ForestsOn(), TreeR, GroveScale, 0));
}

// Whether the camera about to draw looks at the globe's world. In a battle, or through another
// camera, only the harbour's in the world's own light does.
void MarkWorld(const Camera& camera) {
    const bool world = !On ? false
                       : &camera != Camera::Main() || BattleScreen::Active()
                           ? PortHarbor::LightsWorld(camera)
                           : true;
    ShaderGlobals().Set("_GeoWorld", world ? 1.0f : 0.0f);
}

void PreCull(Camera& camera) {
    ++PreCullN;
    MarkWorld(camera);
}

void PipelineBegin(Camera& camera) {
    ++PipelineN;
    if (PipelineHook) MarkWorld(camera);
}

}  // namespace

void Tick(const TexturePtr& sdf) {
    if (Key && ContentStore::Settled()) Load();
    On = Key && Loaded();
    static bool hooked = false;
    if (!std::exchange(hooked, true)) {
        Camera::BeforeRender.Connect(PreCull);
        Camera::BeforeRender.Connect(PipelineBegin);
    }

    ShaderValues& globals = ShaderGlobals();
    globals.Set("_GeoOn", On ? 1.0f : 0.0f);
    // The shaders take the coast from it whether or not the grids are there.
    globals.Set("_GeoSdf", sdf);
    PublishShore(globals);
    PublishRock(globals);
    PublishShoreShips();
    GeoTiles::Tick(Key);
    globals.Set("_GeoPar3", Vec4(NormalK, Month, HMax, CommonSun && On));
    if (On) {
        PublishGlobe(globals);
    } else {
        // Without the grids, the shaders guess the climate from the biome map.
        globals.Set("_GeoClim", Biome::Picture());
        globals.Set("_GeoFog", Vec4(0));
        StopDaylight();
    }
}

}  // namespace Korvane::Geo
