// Views to judge by eye. They land in the build folder's pictures/:
//     test_render_ships --gtest_also_run_disabled_tests --gtest_filter='*Pictures*'
#include "engine/gui/gui.h"
#include "engine/gui/paint.h"
#include "engine/gui/text.h"
#include "engine/render/texture.h"
#include "map/camera/fleet_camera.h"
#include "model/ship_classes.h"
#include "render/ships/ship_icons.h"
#include "render/ships/ship_viewer.h"
#include "support/fleet_scene.h"
#include "support/map_scene.h"
#include "ui/kit/canvas.h"

#include <gtest/gtest.h>

namespace Korvane {
namespace {

// One picture to take. The mode goes to the fleet as its sail order, and the last three values set
// the camera's orbit. Only the leading ship takes cls; a xebec and a fluyt follow her in each
// view.
struct View {
    const char* name;
    const char* cls;
    const char* skin;
    int mode;
    float hour, waves, windFrom;
    float yaw, pitch, distance;
};

constexpr View Views[] = {
    {"ships_astern", "caravel", "", 3, 11, 1.2f, 240, 0, 18, 21.25f},
    {"ships_bow", "galleon_w", "", 3, 10, 1.5f, 240, 130, 12, 19},
    {"ships_quarter", "carrack", "", 3, 16.5f, 1.2f, 120, 40, 22, 19},
    {"ships_night", "galleon", "", 2, 0, 1, 240, 30, 14, 17},
    {"ships_galley", "galley", "", 3, 13, 0.6f, 100, -60, 20, 15},
    {"ships_furled", "galleon", "", 0, 9, 0.8f, 240, -110, 12, 14},
    {"ships_storm", "fluyt", "", 3, 14, 7.5f, 240, 70, 14, 18},
    {"ships_skin", "line_rate2", "royal_armada", 3, 14, 1.2f, 200, -140, 10, 20},
    {"ships_luffing", "galleon", "", 3, 12, 0.8f, 0, 80, 4, 9},
};

TEST(DISABLED_ShipPictures, UnderSail) {
    FleetScene scene({}, {1280, 720});
    for (const View& view : Views) {
        scene.SetFleet({view.cls, "xebec", "fluyt"});
        scene.Record().skinId = view.skin;
        scene.Record().Arm() = Loadout::Default(view.cls, Role::Warship);
        scene.PutToSea(37, -20, 0);
        scene.SetHour(view.hour);
        // Rougher seas raise the second value, up to 1: waves of 1.2 give 0.4 + 0.1 = 0.5, while
        // 7.5 would give 1.025 and is held at 1.
        scene.SetSea(view.waves, Min(0.4f + view.waves / 12, 1), view.windFrom);
        scene.seat.fleet.SetMode(view.mode);
        // One scene serves all the views and sails take time to reach a new order, so without this
        // wait a picture could still show the previous view's sail.
        scene.Pass(14);
        FleetCamera::SetOrbit({view.yaw, view.pitch, view.distance});
        scene.Frame(3);
        scene.SavePicture(view.name);
    }
}

TEST(DISABLED_ShipPictures, InCompany) {
    FleetScene scene({"galleon"}, {1280, 720});
    for (int other = 0; other < 12; ++other) {
        // Four columns at x of -30, -8, 14 and 36, each fleet 9 further along y than the last:
        // number 5 lies at (-8, 57).
        const CaptainPtr captain = scene.AddFleet({other % 4 * 22 - 30, 12 + other * 9});
        // Takes the first twelve classes in list order, so the list must hold at least twelve.
        captain->ships = {ShipOfClass(Eco::Ships()[other].id)};
        captain->heading = 70 * other;
        captain->isPirate = other % 5 == 1;
    }
    scene.SetSea(3, 0.5f, 200);
    scene.Pass(0.1f);
    scene.Flagship().SailDamage = 0.6f;
    scene.Flagship().ModeFn = [] { return 3; };
    scene.Flagship().SeparateParts = true;
    scene.Pass(2);
    // Two holes are given and the other fourteen entries are zero; _HoleN below carries the count,
    // so change both together.
    const Vec4 holes[16] = {{0.25f, 0.4f, 0.05f, 0.08f}, {0.8f, 0.2f, 0.03f, 0.05f}};
    SceneObject* sail = scene.Flagship().ModelRoot()->FindBelow("ship_galleon_main_topsail");
    sail->Get<MeshRenderer>()->overrides.Set("_Holes", std::span<const Vec4>(holes));
    sail->Get<MeshRenderer>()->overrides.Set("_HoleN", 2.0f);
    scene.Frame(2);
    scene.SavePicture("ships_company");
    scene.ShowMap(60);
    scene.Pass(5);
    scene.Frame(2);
    scene.SavePicture("ships_map");
}

// docs/ship_classes.png.
TEST(DISABLED_ShipPictures, EveryClassInTheViewer) {
    // Six across and five down make 30 cells on a picture of 1920 by 1200; a thirty-first class
    // would fall below its edge.
    constexpr int Across = 6;
    const Vec2 cell(320, 240);
    // The viewer lights its ship with the world's sun.
    MapScene engine(Across * cell.x, 5 * cell.y);
    engine.SetHour(11);
    std::vector<TexturePtr> views;
    for (const ShipClass& ship : Eco::Ships()) {
        const Loadout guns = Loadout::Default(ship.id, Role::Warship);
        // The frame that follows draws the requested ship, and she is read back before the next
        // class takes over the viewer. guns is passed by address and lives until the end of this
        // turn.
        ShipViewer::Request(ship.id, 118, 12, 0.88f, &guns);
        engine.Frame();
        views.push_back(IconTexture(ShipViewer::Tex()->ReadBack()));
    }
    ShipViewer::Close();
    Gui::AddLayer(0, [&] {
        Gui::Fill({0, 0, Across * cell.x, 5 * cell.y}, {0.07f, 0.1f, 0.16f});
        for (int index = 0; index < Count(views); ++index) {
            const ShipClass& ship = Eco::Ships()[index];
            // Fills row by row: index 8 gives column 2 and row 1, so its corner is (640, 240).
            // views was filled in the order of Eco::Ships(), so one index serves both.
            const Vec2 corner = Vec2(index % Across, index / Across) * cell;
            Gui::Picture({corner.x, corner.y, cell.x, cell.y}, views[index]);
            Gui::Picture({corner.x + 4, corner.y + 24, 60, 40}, ShipIcons::Get(ship.id));
            Gui::Label({corner.x + 8, corner.y + 4, cell.x, 20}, ship.name, {.size = 15},
                       Colors::White);
        }
    });
    engine.Frame();
    engine.SavePicture("ship_classes");
}

}  // namespace
}  // namespace Korvane
