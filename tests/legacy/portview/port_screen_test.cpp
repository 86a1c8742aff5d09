#include "core/format.h"
#include "core/scope.h"
#include "engine/gui/drawn_texts.h"
#include "legacy/portview/port_scene.h"
#include "legacy/portview/street_cfg.h"
#include "model/captain.h"
#include "render/harbour/port_buildings.h"
#include "render/harbour/port_layout.h"
#include "render/sky/day_night.h"
#include "render/sky/sky_install.h"
#include "stage/port_harbor.h"
#include "stage/port_in_world.h"
#include "ui/game/client_world.h"
#include "ui/game/port/port_layer.h"
#include "ui/game/port/port_rig.h"
#include "ui/kit/metrics.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Korvane::GameUI {
namespace {

// With its switch on, and the port not shown on the map itself, the docked screen lies over the old
// view of the port, and a building's badge opens that building.
TEST(PortScene3DScreen, TheDockedScreenShowsTheOldViewAndItsBadgesOpenBuildings) {
    PortRig port(R"({"port": "lisboa"})");
    PortScene3D::Install();  // as the game does among its screens
    InstallSky();            // for the light of day
    const ScopedValue noon(DayNight::FixedHour, 12.0f);
    const ScopedValue inWorldOff(PortInWorld::Enabled, false);
    const ScopedValue on(PortScene3D::Legacy, true);
    port.engine.Frame(4);
    ASSERT_TRUE(PortScene3D::Ready()) << PortScene3D::Status;
    ASSERT_TRUE(PortScene3D::Persp()) << PortScene3D::Status;
    port.engine.SavePicture("portview_screen_lisboa");

    // The badge nearest the middle of the screen of a building that has a window.
    PortElem chosen = PortElem::None;
    Vec2 badge{0};
    const Vec2 middle{640, 360};
    for (int i = 0; i < PortScene3D::AnchorCount(); ++i) {
        PortElem place;
        std::string look;
        Vec2 at;
        float px;
        if (!PortScene3D::AnchorScreen(i, place, look, at, px) || ElemBld(place) == Bld::None)
            continue;
        if (chosen == PortElem::None || Distance(at, middle) < Distance(badge, middle)) {
            chosen = place;
            badge = at;
        }
    }
    ASSERT_NE(chosen, PortElem::None);
    port.engine.Tap(badge);
    EXPECT_EQ(bld, ElemBld(chosen));
    EXPECT_EQ(PortScene3D::FocusedElem(), chosen);
    port.engine.Frame(3);
    port.engine.SavePicture("portview_screen_window");
    bld = Bld::None;
}

// Over the flat picture, without badges, the places' names stand over them, unless the labels are
// off too.
TEST(PortScene3DScreen, WithoutBadgesTheFlatPictureNamesItsBuildings) {
    PortRig port(R"({"port": "lisboa"})");
    PortScene3D::Install();
    PortScene3D::Close();  // as the last test's tap left it, looking at a building
    InstallSky();
    const ScopedValue noon(DayNight::FixedHour, 12.0f);
    const ScopedValue inWorldOff(PortInWorld::Enabled, false);
    const ScopedValue on(PortScene3D::Legacy, true);
    const ScopedValue flat(PortScene3D::PerspOn, false);
    const ScopedValue noBadges(StreetCfg::BldIcons, false);
    port.engine.Frame(4);
    ASSERT_TRUE(PortScene3D::Ready()) << PortScene3D::Status;
    ASSERT_FALSE(PortScene3D::Persp());
    const PortData& lisbon = *DockedPort();
    const int ships = Min(static_cast<int>(Me().ships.size()), PortScene::MaxShips);
    const PortSceneModel model = PortSceneModel::Build(
        &lisbon, PortFacts::For(lisbon, YardHasShips(lisbon), true, false, false), ships, 1280, 720,
        54 * U(), 8 * U());
    const auto namedAt = [](Vec2 at, const std::string& name) {
        return std::ranges::any_of(Gui::DrawnTexts(), [&](const DrawnText& text) {
            return text.text == name && text.area.Contains(at);
        });
    };
    for (const bool labels : {true, false}) {
        const ScopedValue shown(StreetCfg::ShowLabels, labels);
        port.engine.Frame();
        int named = 0, places = 0;
        for (const auto* slots : {&model.baseSlots, &model.optSlots}) {
            for (const PortSceneObject& slot : *slots) {
                if (!slot.occupied) continue;
                ++places;
                const Vec2 top{slot.rect.Center().x - PortScene3D::Scroll, slot.rect.y + 4 * U()};
                named += namedAt(top, slot.label);
            }
        }
        ASSERT_GT(places, 0);
        EXPECT_EQ(named, labels ? places : 0) << labels;
        if (labels) port.engine.SavePicture("portview_screen_labels");
    }
}

// While the port is shown on the map itself, the old view stays away, switch or not.
TEST(PortScene3DScreen, TheOldViewGivesWayToThePortOnTheMap) {
    PortRig port(R"({"port": "lisboa"})");
    PortScene3D::Install();
    PortScene3D::Close();
    const ScopedValue on(PortScene3D::Legacy, true);
    port.engine.Frame(4);
    ASSERT_TRUE(PortInWorld::Active);
    EXPECT_FALSE(PortScene3D::Ready());
    EXPECT_TRUE(port.Shows("Back to Ship"));
}

// The flat picture is the port screen's layout, scrolled: a tap on a building's place opens its
// window. For a developer the title tells how much can be tapped and how the picture was made.
TEST(PortScene3DScreen, ATapOnTheFlatPictureOpensTheBuildingUnderIt) {
    PortRig port(R"({"port": "lisboa"})");
    PortScene3D::Install();
    PortScene3D::Close();
    InstallSky();
    const ScopedValue noon(DayNight::FixedHour, 12.0f);
    const ScopedValue inWorldOff(PortInWorld::Enabled, false);
    const ScopedValue on(PortScene3D::Legacy, true);
    const ScopedValue flat(PortScene3D::PerspOn, false);
    const ScopedValue debug(PortScene3D::ShowDebugHeader, true);
    port.engine.Frame(4);
    ASSERT_TRUE(PortScene3D::Ready()) << PortScene3D::Status;
    ASSERT_FALSE(PortScene3D::Persp());
    port.engine.SavePicture("portview_screen_flat");

    // The layout that the screen asks the view for: under a header of 54 units, 8 from the edges.
    const PortData& lisbon = *DockedPort();
    const int ships = Min(static_cast<int>(Me().ships.size()), PortScene::MaxShips);
    const PortSceneModel model = PortSceneModel::Build(
        &lisbon, PortFacts::For(lisbon, YardHasShips(lisbon), true, false, false), ships, 1280, 720,
        54 * U(), 8 * U());
    const auto title = Gui::FindText("objects)");
    EXPECT_EQ(title ? title->text : "",
              Format("Lisbon ({0} objects) 3D {1}", model.ClickableCount(), PortScene3D::Status));

    const auto place = std::ranges::find_if(model.baseSlots, [](const PortSceneObject& slot) {
        return slot.occupied && ElemBld(slot.elem) != Bld::None;
    });
    ASSERT_NE(place, model.baseSlots.end());
    port.engine.Tap(place->rect.Center() - Vec2(PortScene3D::Scroll, 0));
    EXPECT_EQ(bld, ElemBld(place->elem)) << PortScene::ElemName(place->elem, "portuguese");
    bld = Bld::None;
}

}  // namespace
}  // namespace Korvane::GameUI
