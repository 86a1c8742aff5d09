/*
 * Checks the sea map from outside, by tapping, drawing frames and then reading pixels, labels and
 * the map's projection. The fixture taps the map open and lets background work finish, so its
 * tests start on a drawn map. Some tests paint one piece alone on a layer of their own; others
 * send taps and gestures and look at where the centre, the port's card or an unclaimed tap ends
 * up.
 */
#include "core/files.h"
#include "core/log.h"
#include "core/scope.h"
#include "core/tasks.h"
#include "engine/assets/resources.h"
#include "engine/gui/gui.h"
#include "engine/platform/folders.h"
#include "engine/platform/screen.h"
#include "geo/wave_zones.h"
#include "navigation/chart.h"
#include "sea_rig.h"
#include "ui/game/dispatch.h"
#include "ui/game/pointer.h"
#include "ui/game/sea/map_picture.h"
#include "ui/game/sea/wave_overlay.h"
#include "ui/game/sea/world_view.h"
#include "ui/kit/metrics.h"

#include <gtest/gtest.h>

namespace Korvane::GameUI {
namespace {

class MapWindow : public testing::Test, protected SeaRig {
protected:
    MapWindow() {
        engine.Tap(Vec2(100, 100));
        TaskPool::Shared().WaitIdle();
        engine.Frame();
    }

    // The map opens with the fleet in its middle.
    const Vec2 middle{640, 432};
};

TEST_F(MapWindow, TheShaderPaintsLandWhereTheProjectionPutsIt) {
    const Rect area = Screen::Bounds();
    // Two centres for each projection, one at longitude 170, close to where longitudes wrap from
    // 180 to -180.
    const MapProj maps[] = {MakeMerc(area.Center(), 900, {35, 15}),
                            MakeMerc(area.Center(), 900, {-30, 170}),
                            MakeGlobe(area.Center(), 900, {35, 15}, 900),
                            MakeGlobe(area.Center(), 900, {-30, 170}, 900)};
    for (const MapProj& map : maps) {
        const GuiLayer chart(-100, [&] { DrawMapQuad(map, area, {}); });
        engine.Frame();
        int samples = 0;
        int wrong = 0;
        // One pixel in each 8 by 8 block is sampled: 1280 by 720 would give 160 * 90 = 14400
        // samples and allow fewer than 288 wrong ones.
        for (int y = 4; y < area.height; y += 8) {
            for (int x = 4; x < area.width; x += 8, ++samples) {
                const Color32 painted = engine.Pixel(x, y);
                const LatLon place = MapUnproject(map, Vec2(x, y) + 0.5f).value();
                // Blue above green counts as sea, so a sample is wrong when both sides are equal:
                // blocked yet painted as sea, or open yet painted as land.
                wrong +=
                    Sim().chart->grid.IsBlocked(WorldOfLatLon(place)) == (painted.b > painted.g);
            }
        }
        EXPECT_LT(wrong, samples / 50) << map.globe << ' ' << map.lon0;
    }
}

// Each swatch is the wash that the map lays over open sea for its class; the low seas get none.
TEST_F(MapWindow, TheWaveLegendShowsTheColoursThatTheMapPaints) {
    const float u = U();
    const Rect box{20, 200, 200 * u, 92 * u};
    const GuiLayer legend(-100, [&] { DrawWaveLegend(box); });
    engine.Frame();
    for (const WaveClass waves : {WaveClass::Low, WaveClass::Middle, WaveClass::High}) {
        const Color wash = WaveWash(waves);
        const Color seen = Lerp(OpenSeaColor, wash, wash.a);
        const int row = static_cast<int>(waves);
        // Row n is read 24 + 22n + 10 units below the box's top, so row 2 at 78 of its 92 units.
        const Color32 painted =
            engine.Pixel(RoundToInt(box.x + 19 * u), RoundToInt(box.y + (24 + 22 * row + 10) * u));
        const Color32 wanted = ToColor32(seen);
        EXPECT_NEAR(painted.r, wanted.r, 2) << row;
        EXPECT_NEAR(painted.g, wanted.g, 2) << row;
        EXPECT_NEAR(painted.b, wanted.b, 2) << row;
    }
}

TEST_F(MapWindow, FollowsADragWithinItsLimitsAndComesBackOnTwoTaps) {
    const LatLon fleet = LpGetMap().centre;
    // Dragging to the right brings the west into the middle, so longitude falls while latitude
    // stays.
    ApplyMapGesture({100, 0}, 1);
    EXPECT_LT(LpGetMap().centre.lon, fleet.lon - 5);
    EXPECT_NEAR(LpGetMap().centre.lat, fleet.lat, 0.01);

    const LatLon moved = LpGetMap().centre;
    ASSERT_TRUE(engine.Tap("Globe"));
    EXPECT_EQ(MapView(), MapKind::Globe);
    EXPECT_NEAR(LpGetMap().centre.lon, moved.lon, 0.01);

    // Both values go far past the limits; the exact results show that the centre stops at latitude
    // 70 and the zoom at 20.
    ApplyMapGesture({0, -1000}, 100);
    engine.Frame();
    EXPECT_EQ(LpGetMap().centre.lat, 70);
    EXPECT_EQ(LpGetMap().zoom, 20);

    // The first tap must leave the view alone; the second, coming right after it, takes the centre
    // back to the fleet.
    engine.Tap(middle);
    EXPECT_EQ(LpGetMap().centre.lat, 70);
    engine.Tap(middle);
    EXPECT_NEAR(LpGetMap().centre.lat, fleet.lat, 0.01);
}

TEST_F(MapWindow, APortsCardOpensOverItAndTakesEveryTap) {
    for (const bool projected : {true, false}) {
        const ScopedValue form(GlobeUi, projected);
        engine.Frame();
        engine.Tap(middle + Vec2(0, -25));
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->name, "Lisbon");
        engine.Tap(Vec2(78, 72));  // the map's back button
        // Still on the map: the open card took the tap that would have pressed the back button.
        EXPECT_EQ(panel, Panel::World);
        ASSERT_TRUE(engine.Tap("Close"));
        EXPECT_EQ(info, nullptr);
    }
}

// The map takes a tap only for a port's card or, on the projected map, for the second of two taps.
TEST_F(MapWindow, ASingleTapOffThePortsIsLeftForTheWidgetsAfterIt) {
    int leftOver = 0;
    // Runs after the map and adds one for each repaint that still finds the tap pending, so 0
    // means that the map claimed it.
    const GuiLayer after(ScreenDepth - 1, [&] { leftOver += Gui::Repainting() && TapPending(); });
    const Vec2 openSea = middle + Vec2(-150, 60);
    for (const bool projected : {true, false}) {
        const ScopedValue form(GlobeUi, projected);
        engine.Frame(30);  // clear of any tap that came before
        leftOver = 0;
        engine.Tap(openSea);
        EXPECT_EQ(leftOver, 1) << projected;
        EXPECT_EQ(info, nullptr);
        leftOver = 0;
        engine.Tap(openSea);
        EXPECT_EQ(leftOver, projected ? 0 : 1);
    }
    leftOver = 0;
    engine.Tap(middle + Vec2(0, -25));
    EXPECT_EQ(leftOver, 0);
    EXPECT_NE(info, nullptr);
}

// Upright and near, the names of Las Palmas and Bordeaux lay half under "Winds" and "Globe".
TEST(MapWindowUpright, PortNamesGiveWayToItsControls) {
    SeaRig rig(720, 1280);
    rig.engine.Tap(Vec2(100, 100));
    TaskPool::Shared().WaitIdle();
    ASSERT_TRUE(rig.engine.Tap("Globe"));
    for (int step = 0; step < 4; ++step)
        ASSERT_TRUE(rig.engine.Tap("+"));
    EXPECT_EQ(rig.LayoutFaults("world_map_near"), "");
    for (const char* clear : {"Lisbon", "Seville", "Ceuta", "Corunna", "Funchal"})
        EXPECT_TRUE(rig.Shows(clear)) << clear;
    for (const char* covered : {"Las Palmas", "Bordeaux"})
        EXPECT_FALSE(rig.Shows(covered)) << covered;
}

TEST_F(MapWindow, ADamagedWaveFileIsLookedForAgainOnEveryPass) {
    const Path overlay = Folders::Data() / "overlay";
    create_directories(overlay / "Maps");
    // Four bytes under the name of this season's wave file and nothing after them, so the
    // overlay's copy can't be loaded.
    WriteFileAtomic(overlay / (WaveZonesResource(Sim().clock.SeasonMonth()) + ".bin"), "ELWZ");
    Resources::SetOverlay(overlay);
    const Log::Capture log;
    ASSERT_TRUE(engine.Tap("Waves: off"));
    engine.Frame(5);
    const int warned = log.CountContaining("[Waves] bad file");
    // A failed load isn't remembered: five frames give at least five warnings, and the direct
    // WaveTexture() call adds exactly one more.
    EXPECT_GE(warned, 5);
    EXPECT_EQ(WaveTexture(), nullptr);
    EXPECT_EQ(log.CountContaining("[Waves] bad file"), warned + 1);

    Resources::SetOverlay({});
    // The button's caption tells the present state, so these taps turn the waves off and then on
    // again.
    engine.Tap("Waves: on");
    engine.Tap("Waves: off");
    EXPECT_NE(WaveTexture(), nullptr);
    ShowWaves(false);
}

}  // namespace
}  // namespace Korvane::GameUI
