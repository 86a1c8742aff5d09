// The sky as the player sees it from the deck.
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "map/fleet/ship_marker.h"
#include "render/sky/day_night.h"
#include "render/sky/night_lights.h"
#include "render/sky/shown_ships.h"
#include "render/sky/sky_bodies.h"
#include "render/sky/star_field.h"
#include "render/sky/thunder.h"
#include "render/sky/weather_view.h"
#include "stage/battle_screen.h"
#include "stage/battle_weather.h"
#include "support/cloud_grid.h"
#include "support/map_scene.h"

#include <gtest/gtest.h>

namespace Korvane {
namespace {

// Of the cells tried in weather_test, one thunders with 11 in its first place and 9 in its fourth.
// With 15 and 13 this one is well inside that range, so it can bring lightning as well as rain.
constexpr CloudCell Storm{15, 15, 13, 13};

class DeckSky : public testing::Test {
protected:
    DeckSky() {
        scene.PutToSea(30, -30, 270);
        scene.ShowDeck(0, 6);
    }
    // The weather, the moon phase and the two ship signals are static and outlive the fixture. The
    // List handler holds this fixture's pointer, so it has to be disconnected before the scene is
    // destroyed. This body runs before the members go.
    ~DeckSky() override {
        WeatherNet::Reset();
        DayNight::FixedMoonPhase = -1;
        ShownShips::List.Disconnect();
        ShownShips::Lamps.Disconnect();
    }

    // Low in the west, beside the setting sun.
    Color32 SkyAt(float hour) {
        // The scene stays at this hour afterwards, so some tests call this just to change the time
        // and ignore the colour.
        scene.SetHour(hour);
        scene.Frame(3);
        return scene.Pixel(130, 76);
    }

    // The flagship as a model with one lantern.
    void LightFlagship() {
        // The marker is looked up inside the handler, so each call sees the captain's ship as it
        // is then.
        ShownShips::List.Connect([this](std::vector<ShownShip>& ships) {
            const ShipMarker* marker = ShipMarker::Of(*scene.seat.captain);
            ships.push_back({&marker->Object(), &marker->Object(), marker, 8, 2});
        });
        ShownShips::Lamps.Connect([](const ShownShip& ship, const LampRequest&, auto& lamps) {
            const Vec3 stern(Vec2(ship.object->Position()), 8);
            lamps.push_back(NightLights::Make(NightLights::Kind::Stern, stern, 1, 1));
        });
    }

    MapScene scene{320, 180};
};

TEST_F(DeckSky, NoonIsBlueDuskIsWarmAndNightHasTheRealStars) {
    // Phase 0 is half a cycle away from the full moon at 0.5, so moonlight does not lift the
    // night's blue towards the bound of 70.
    DayNight::FixedMoonPhase = 0;
    const Color32 noon = SkyAt(12);
    EXPECT_GT(noon.b, noon.r + 30);
    const Color32 dusk = SkyAt(18);
    EXPECT_GT(dusk.r, dusk.b + 60);
    EXPECT_LT(SkyAt(0).b, 70);

    int starlit = 0;
    // One index walks the top 70 rows: 645, for example, is column 5 of row 2. The comparison adds
    // 1 for each pixel with red above 100.
    for (int i = 0; i < 320 * 70; ++i) {
        starlit += scene.Pixel(i % 320, i / 320).r > 100;
    }
    EXPECT_GT(starlit, 20);
    EXPECT_GT(SkyBodies::RealStarN, 100) << SkyBodies::RealStarState;
}

TEST_F(DeckSky, ServersStormClosesInGraduallyWithRainSeaAndLightning) {
    const Vec2 fleet = scene.seat.fleet.Position();
    const Color32 fair = SkyAt(12);
    // New weather is eased in, so two frames later there is still almost no cloud. The large
    // Advance below skips the wait.
    SetWeatherAround(fleet, Storm);
    scene.Frame(2);
    EXPECT_LT(WeatherView::CloudNow, 0.1f);

    WeatherView::Advance(60);
    // SkyAt draws three frames, which also brings DrawState up to date for the next check.
    EXPECT_LT(SkyAt(12).b, fair.b * 0.6);
    EXPECT_EQ(WeatherView::DrawState, "shadows clouds rain");
    EXPECT_GT(WeatherView::SeaAt(fleet).height, 7);
    EXPECT_LT(WeatherView::SeaAt(fleet + Vec2(0, -1600)).height, 5) << "the climate, far away";

    // Lightning follows the sky's own clock, which is moved by hand here. The single frame after
    // the second half second catches the flash while its strength is still above 0.4.
    scene.skyClock.Advance(0.5);
    scene.Frame(60);
    scene.skyClock.Advance(0.5);
    scene.Frame();
    EXPECT_GT(ShaderGlobals().GetVector("_WxFl").w, 0.4f);

    // Leaving the deck has to zero the flash as well, or the shaders would keep the last one lit
    // on the map.
    scene.ShowMap(100);
    scene.Frame(2);
    EXPECT_EQ(WeatherView::DrawState, "map view");
    EXPECT_EQ(ShaderGlobals().GetVector("_WxFl"), Vec4(0));
}

TEST_F(DeckSky, ShownWindVeersTheShortWayRound) {
    WeatherNet::ApplyWl({.windFrom = 350});
    WeatherView::Advance(1);
    WeatherNet::ApplyWl({.windFrom = 40});
    WeatherView::Advance(1);
    // From 350 to 40 the short way is 50 degrees through north. After one step the wind has turned
    // 15 of them, to 5. The long way round would have taken it below 350.
    EXPECT_NEAR(WeatherView::WindAt(scene.seat.fleet.Position()).from, 5, 0.01f);
}

TEST_F(DeckSky, ShipsAreLitAndMirroredAtNightButPiratesSailDark) {
    LightFlagship();
    SkyAt(12);
    EXPECT_EQ(NightLights::LastQuads, 0);
    // The hull is mirrored by day too, and it is the lamps alone that wait for the night.
    EXPECT_EQ(ShaderGlobals().GetVector("_WHullPar").x, 1);

    SkyAt(0);
    EXPECT_EQ(NightLights::LastQuads, 1);
    EXPECT_EQ(ShaderGlobals().GetVector("_WLPar").x, 1);

    // The flag is changed while the lamp is lit, so this also shows that one frame is enough to
    // put it out.
    scene.seat.captain->isPirate = true;
    scene.Frame();
    EXPECT_EQ(NightLights::LastQuads, 0);
}

TEST_F(DeckSky, TownsLampsShineFromDuskUntilTheTownIsGone) {
    const Vec2 ahead = scene.seat.fleet.Position() + Vec2(-12, 9);  // Clear of the ship.
    SceneObject& town = SceneObject::Create("Town");
    town.SetPosition({ahead, 7});
    const NightLights::Lamp beacon = NightLights::Make(NightLights::Kind::Lighthouse, {}, 3, 1);
    // The lamp is made at the origin and appears at the town's own position, which is where the
    // picture is sampled below.
    const SceneObject* lights = NightLights::TownChild(town, {&beacon, 1}, ahead);
    SkyAt(12);
    EXPECT_FALSE(lights->Get<MeshRenderer>()->Enabled());

    SkyAt(0);
    EXPECT_FALSE(lights->Get<MeshRenderer>()->Enabled()) << "the fog is asked twice a second";
    scene.Frame(40);
    const Vec3 seen = Camera::Main()->WorldToScreen(town.Position());
    EXPECT_GT(scene.Picture().At(RoundToInt(seen.x), RoundToInt(seen.y)).r, 0.9f);
    // Taken before the town goes, because the total includes lamps that are not the town's. Only
    // the drop of one afterwards is its beacon.
    const float mirroredLamps = ShaderGlobals().GetVector("_WLPar").x;  // The ship's too.

    town.Destroy();
    scene.Frame(2);
    EXPECT_EQ(ShaderGlobals().GetVector("_WLPar").x, mirroredLamps - 1);
}

TEST_F(DeckSky, BattleFilmGetsTheSkyAndItsOwnWeatherAndGivesTheCurveBack) {
    Camera& film = SceneObject::Create("Film").Add<Camera>();
    film.depth = 10;
    film.Object().LookAt({0, 10, -2});
    BattleWeather::Cam.Connect([&] { return &film; });
    // These flags are static, like the camera signal, so the battle has to be switched off again
    // below for the main camera to get the sky back.
    BattleLive::Active = BattleWeather::Active = BattleWeather::Have = BattleWeather::Snow = true;
    BattleWeather::Low = BattleWeather::Rain = 0.5f;
    DayNight::TickBattle(&film);
    scene.Frame(2);
    EXPECT_FALSE(DayNight::Active);
    EXPECT_EQ(SkyBodies::DomeCam(), &film);
    EXPECT_EQ(WeatherView::DrawState, "battle: clouds snow");
    EXPECT_EQ(ShaderGlobals().GetFloat("_Curve"), 0);

    // The handler refers to a local of this test, so it must not stay connected after the test
    // returns.
    BattleWeather::Cam.Disconnect();
    BattleLive::Active = BattleWeather::Active = false;
    scene.Frame();
    EXPECT_EQ(SkyBodies::DomeCam(), Camera::Main());
    EXPECT_EQ(ShaderGlobals().GetVector("_BatDay").w, 0);
}

TEST_F(DeckSky, StruckShipBurnsForAWhile) {
    LightFlagship();
    scene.SetWeather("Rain");
    Thunder::ForceShipHit();
    scene.Frame();
    EXPECT_EQ(Thunder::Diag, "cells 0, bolt, fire");

    // At 0.3 a frame, four frames make 1.2, enough for the bolt to go out but not the fire. Twenty
    // more bring it to 7.2, when the fire is out too. The step is static and is set back to 0 for
    // later tests.
    Time::CaptureStep = 0.3f;
    scene.Frame(4);
    EXPECT_EQ(Thunder::Diag, "cells 0, fire");
    scene.Frame(20);
    Time::CaptureStep = 0;
    EXPECT_EQ(Thunder::Diag, "cells 0");
}

}  // namespace
}  // namespace Korvane
