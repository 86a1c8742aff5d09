// Skies to judge by eye. They land in the build folder's pictures/:
//     test_render_sky --gtest_also_run_disabled_tests --gtest_filter='*Pictures*'
#include "map/camera/fleet_camera.h"
#include "render/sky/cloud_dome.h"
#include "render/sky/day_night.h"
#include "render/sky/night_lights.h"
#include "render/sky/thunder.h"
#include "render/sky/weather_view.h"
#include "support/cloud_grid.h"
#include "support/map_scene.h"

#include <gtest/gtest.h>

namespace Korvane {
namespace {

// One picture: the file name, the time of day, the ship's heading, the weather overhead and the
// moon. With puffs set, the older clouds are drawn instead of the V2 ones.
struct View {
    const char* name;
    float hour;
    float heading;
    CloudCell weather;
    float moonPhase = 0;
    bool puffs = false;
};

constexpr CloudCell Fair{5, 2, 4};
constexpr CloudCell Storm{15, 15, 13, 13};

// Headings near 265 look towards the setting sun and 85 looks away from it. The phase is given
// where the moon matters, with 0.5 being full.
constexpr View Views[] = {
    {"sky_noon", 12, 60, Fair},
    {"sky_afternoon", 15.5f, 230, {8, 5, 3}, 0.85f},
    {"sky_golden", 17.4f, 262, {4, 4, 5}},
    {"sky_sunset", 17.93f, 265, {4, 5, 6}},
    {"sky_sunset_east", 17.93f, 85, Fair, 0.48f},
    {"sky_afterglow", 18.35f, 265, {3, 5, 6}, 0.06f},
    {"sky_moon", 19.9f, 100, {3, 2, 3}, 0.52f},
    {"sky_stars", 3, 160, {1, 0, 0}},
    {"sky_overcast", 10, 60, {12, 10, 7, 1}},
    {"sky_storm", 14, 60, Storm},
    {"sky_snow", 11, 60, {13, 10, 6, 8, true}},
    {"sky_puffs", 14, 60, {7, 4, 4}, 0, true},
};

// Sets everything a view depends on, including the static moon phase and cloud switch, so that
// views can share a scene without inheriting from the one before.
void Show(MapScene& scene, const View& view) {
    scene.PutToSea(30, -30, view.heading);
    scene.SetHour(view.hour);
    DayNight::FixedMoonPhase = view.moonPhase;
    WeatherView::CloudsV2 = !view.puffs;
    // By way of no grid at all, so that the clouds need no time to change.
    SetCloudGrid({0, 0}, 0, {});
    // The empty grid has to be drawn once. Otherwise the new cells would ease in from the previous
    // view's clouds.
    scene.Frame();
    SetWeatherAround(scene.seat.fleet.Position(), view.weather);
    scene.SetWeather("Auto");
    // Read after the new weather is in place, so that the waves drawn go with this view and not
    // the last one.
    scene.SetSea(WeatherNet::Hs, WeatherNet::WStr);
    scene.ShowDeck(0, 9);
    scene.Frame(view.puffs ? 12 : 2);
}

TEST(DISABLED_SkyPictures, InEveryMood) {
    MapScene scene;
    for (const View& view : Views) {
        Show(scene, view);
        scene.SavePicture(view.name);
    }
}

TEST(DISABLED_SkyPictures, LampsAndMapClouds) {
    MapScene scene;
    Show(scene, {"", 18.7f, 0, {9, 3, 3}});
    SceneObject& town = SceneObject::Create("Town");
    town.SetPosition({scene.seat.fleet.Position() + Vec2(0, 4), 8.5f});
    std::vector<NightLights::Lamp> lamps;
    // Runs through the kinds by number up to TownGlow and sets them in a row 2 apart, with kind 0
    // at -16 and kind 8 at 0.
    for (int kind = 0; kind <= static_cast<int>(NightLights::Kind::TownGlow); ++kind) {
        lamps.push_back(
            NightLights::Make(NightLights::Kind(kind), {2 * kind - 16, 0, 0}, 0.5f, kind));
    }
    NightLights::TownChild(town, lamps, Vec2(town.Position()));
    scene.Frame(40);  // The town's lamps are lit within half a second.
    scene.SavePicture("sky_lamps");

    scene.SetHour(12);
    WeatherView::SetMapClouds(true);
    scene.ShowMap(150);
    scene.Frame(3);
    scene.SavePicture("sky_map");
}

TEST(DISABLED_SkyPictures, Lightning) {
    MapScene scene;
    Thunder::Test = true;
    Show(scene, {"", 17.6f, 0, Storm});
    // A flash has to be caught while its bolt is visible. Each turn moves the sky's clock half a
    // second and draws a frame, and after a flash without a bolt it first lets ten frames pass.
    while (!Thunder::Diag.ends_with("bolt")) {
        scene.Frame(Thunder::Diag.ends_with("flash") ? 10 : 1);
        scene.skyClock.Advance(0.5);
        scene.Frame();
    }
    const Vec2 flash(ShaderGlobals().GetVector("_WxFl"));
    // The first two values of the flash give its direction. The camera is turned ten degrees short
    // of it, so a flash at 90 is viewed from a heading of 80.
    FleetCamera::SetOrbit({HeadingOf(flash) - 10, 9, 21});
    scene.Frame();
    scene.SavePicture("sky_lightning");
}

}  // namespace
}  // namespace Korvane
