// Saves the sea screen in the looks that lie behind switches, to be judged by eye.
#include "core/scope.h"
#include "core/tasks.h"
#include "map/fleets/fleet_labels.h"
#include "sea_rig.h"
#include "stage/directors.h"
#include "stage/sea_tools.h"
#include "ui/game/sea/hud_layout.h"
#include "ui/game/sea/world_view.h"
#include "ui/game/switches.h"
#include "ui/kit/hud_style.h"
#include "ui/kit/metrics.h"

#include <gtest/gtest.h>

namespace Korvane::GameUI {
namespace {

void Show(SeaRig& rig, std::string_view text, const std::string& picture) {
    rig.engine.Frame(2);
    EXPECT_TRUE(rig.Shows(text)) << picture;
    rig.engine.SavePicture(picture + (Landscape() ? "" : "_portrait"));
}

void ShowPlainLooks(SeaRig& rig) {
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
    target = Sim().Captains.back();
    Show(rig, "3 ship(s)", "fleet_card_compact");
    target.reset();
    OpenWorld();
    Show(rig, "Winds: on", "world_map_flat");
}

void ShowTheShips(SeaRig& rig) {
    const ScopedValue showing(ShipShow::Active, true);
    panel = Panel::None;
    Show(rig, "Next >", "ship_show");
    rig.engine.Tap("Next >");
    Show(rig, "2/", "ship_show_next");
}

TEST(SeaPictures, EveryLookInBothOrientations) {
    for (const Vec2i& size : {Vec2i(1280, 720), Vec2i(720, 1280)}) {
        SeaRig rig(size.x, size.y);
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
        ShowTheShips(rig);
    }
}

}  // namespace
}  // namespace Korvane::GameUI
