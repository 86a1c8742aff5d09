// Saves the sea screen in the looks that lie behind switches, to be judged by eye.
#include "core/scope.h"
#include "core/tasks.h"
#include "map/fleets/fleet_filter.h"
#include "map/fleets/fleet_labels.h"
#include "render/ships/ship_show.h"
#include "sea_rig.h"
#include "stage/directors.h"
#include "stage/sea_tools.h"
#include "ui/game/sea/hud_layout.h"
#include "ui/game/sea/map_picture.h"
#include "ui/game/sea/world_view.h"
#include "ui/game/switches.h"
#include "ui/kit/hud_style.h"
#include "ui/kit/metrics.h"

#include <gtest/gtest.h>

namespace Korvane::GameUI {
namespace {

// The text proves that the wanted look is really on the screen, since a picture alone fails no
// test. Two frames are drawn first, and upright screens get a suffix so that the wide picture is
// not overwritten.
void Show(SeaRig& rig, std::string_view text, const std::string& picture) {
    rig.engine.Frame(2);
    EXPECT_TRUE(rig.Shows(text)) << picture;
    rig.engine.SavePicture(picture + (Landscape() ? "" : "_portrait"));
}

void ShowPlainLooks(SeaRig& rig) {
    // The switches stay set until the function returns, so the looks add up: the compact fleet
    // card, for example, is drawn with the glass, the globe, the compact HUD and its styling all
    // off.
    const ScopedValue flat(HudStyle::Glass, false);
    const ScopedValue unprojected(GlobeUi, false);
    const ScopedValue recorder(ClipRecorder::Enabled, true);
    Show(rig, "Oars", "hud_flat");

    const ScopedValue classic(CompactSeaHud, false);
    const ScopedValue unstyled(StyledHud, false);
    const ScopedValue debug(ShowSeaDebugBtns, true);
    Show(rig, "Course 270°", "hud_classic");

    const ScopedValue compactCard(FleetLabels::NewCard, false);
    const ScopedValue winds(SeasonWinds, true);
    // The caller added the fleet of three ships last, so it is the back of the list.
    target = Sim().Captains.back();
    Show(rig, "3 ship(s)", "fleet_card_compact");
    target.reset();
    OpenWorld();
    Show(rig, "Winds: on", "world_map_flat");
}

TEST(SeaPictures, EveryLookInBothOrientations) {
    for (const Vec2i& size : {Vec2i(1280, 720), Vec2i(720, 1280)}) {
        SeaRig rig(size.x, size.y);
        // Background work still running could otherwise finish between two pictures and make them
        // differ from run to run.
        TaskPool::Shared().WaitIdle();
        Me().ships = {ShipOfClass("galley")};
        MySeat().fleet.StartRoute({Me().pos + Vec2(-300, -400)});
        WeatherNet::ApplyWl({.waveHeight = 5, .flags = WeatherNet::InStorm});
        WeatherNet::ApplySt(
            {{.type = 3, .x = Me().pos.x - 350, .y = Me().pos.y, .R = 250, .vx = 9}});

        fleetPick = {rig.AddFleet(60), rig.AddFleet(30, 3)};
        Show(rig, "30 km away", "fleet_pick");
        rig.engine.Tap("30 km away");
        Show(rig, "Within attack range", "fleet_card");
        rig.engine.Tap("Close");
        Show(rig, "Storm area", "hud_galley");
        ShowPlainLooks(rig);
    }
}

// A route from 179 degrees east to 170 west crosses the edge of the chart, and must not go round
// the world to get there.
void ShowTheDateLine(SeaRig& rig) {
    Me().pos = WorldOfLatLon({20, 179});
    // The fleet has just jumped across the world, so its trail starts anew and no line is drawn
    // along the jump.
    MySeat().fleet.ResetTrail(Me().pos);
    // From 179 to -176 is 5 degrees eastwards over the edge, against 355 the other way.
    MySeat().fleet.StartRoute({WorldOfLatLon({21, -176}), WorldOfLatLon({23, -170})});
    OpenWorld();
    for (const MapKind kind : {MapKind::Mercator, MapKind::Globe}) {
        SetMapView(kind);
        MapCenterOnFleet();
        Show(rig, "World map", kind == MapKind::Globe ? "date_line_globe" : "date_line_map");
    }
    panel = Panel::None;
}

TEST(SeaPictures, TheDateLineAndTheShipShow) {
    for (const Vec2i& size : {Vec2i(1280, 720), Vec2i(720, 1280)}) {
        SeaRig rig(size.x, size.y);
        TaskPool::Shared().WaitIdle();
        ShowTheDateLine(rig);

        const ScopedValue show(ShipShow::Active, true);
        ShipShow::Start(MySeat());
        Show(rig, "Next >", "ship_show");
    }
}

TEST(SeaPictures, TheWindowsOverTheSea) {
    for (const Vec2i& size : {Vec2i(1280, 720), Vec2i(720, 1280)}) {
        SeaRig rig(size.x, size.y);
        FleetFilter::SetState("pirate,k:navy");
        panel = Panel::Filter;
        Show(rig, "Ship filter", "fleet_filter");
        // The filter is shared state, so all kinds are shown again before the next pictures and
        // the next size.
        FleetFilter::SetAll(true);
        panel = Panel::ApRegions;
        Show(rig, "Autopilot: region", "autopilot_regions");
        region = "Iberia & Atlantic";
        panel = Panel::ApPorts;
        Show(rig, "Lisbon", "autopilot_ports");
        info = Port(Sim(), "lisboa");
        Show(rig, "Autopilot: sail to port", "port_card");
        // The card and the panel are closed by hand, as both are global and the next size starts
        // from the bare sea.
        info = nullptr;
        panel = Panel::None;
    }
}

// Run alone, since the chart is made once in a run.
TEST(SeaPictures, TheChartPaintedFromTheGrid) {
    // Switched off before the rig is built, whose constructor already draws a frame, and put back
    // only after the rig is gone.
    const ScopedValue painted(BathyMap, false);
    SeaRig rig;
    OpenWorld();
    SetMapView(MapKind::Mercator);
    Show(rig, "World map", "world_map_painted");
}

}  // namespace
}  // namespace Korvane::GameUI
