#include "legacy/portview/port_preview.h"
#include "core/scope.h"
#include "engine/gui/drawn_texts.h"
#include "engine/scene/time.h"
#include "legacy/portview/port_scene.h"
#include "render/harbour/port_buildings.h"
#include "render/sky/day_night.h"
#include "render/sky/sky_install.h"
#include "stage/hub.h"
#include "stage/port_in_world.h"
#include "ui/game/port/port_layer.h"
#include "ui/game/port/port_rig.h"
#include "ui/game/switches.h"

#include <gtest/gtest.h>

namespace Korvane::GameUI {
namespace {

// The old view, switched on where the port is not shown on the map itself, at noon.
struct PreviewRig : PortRig {
    PreviewRig() : PortRig(R"({"port": "lisboa"})") {
        PortScene3D::Install();
        PortScene3D::Close();
        InstallSky();
    }
    ScopedValue<float> noon{DayNight::FixedHour, 12.0f};
    ScopedValue<bool> inWorldOff{PortInWorld::Enabled, false};
    ScopedValue<bool> on{PortScene3D::Legacy, true};
};

TEST(PortPreview, SwitchedOffItDrawsNothingAndLaysNothingOut) {
    PortRig port(R"({"port": "lisboa"})");
    preview = {};
    ASSERT_FALSE(PortScene3D::Legacy);
    EXPECT_FALSE(DrawPortScenePreview(*DockedPort()));
    EXPECT_FALSE(preview.psModel);
    EXPECT_TRUE(preview.psKey.empty());
}

// Until the view has drawn a picture the screen shows the port's plan: its places, and the ships
// numbered. A place without a window of its own opens a stand-in page, which counts as an open
// window, and whose back button returns to the port.
TEST(PortPreview, APlaceWithoutAWindowOpensAPageOfItsOwn) {
    PreviewRig port;
    port.engine.Frame();
    ASSERT_FALSE(PortScene3D::Ready());
    EXPECT_TRUE(port.Shows("1"));  // the first ship on the plan
    port.engine.SavePicture("portview_plan");

    PsOpen({.elem = PortElem::Bank, .occupied = true}, Me());
    ASSERT_EQ(psStack.size(), 1u);
    port.engine.Frame(3);
    EXPECT_TRUE(port.Shows("This window is not built yet (placeholder)"));
    EXPECT_TRUE(port.Shows(PortScene::ElemName(PortElem::Bank, "portuguese")));
    EXPECT_FALSE(HarborInputFree());
    port.engine.SavePicture("portview_placeholder");
    PsPop();
    port.engine.Frame();
    EXPECT_FALSE(port.Shows("This window is not built yet (placeholder)"));
    EXPECT_TRUE(HarborInputFree());
}

// With the Hub's pages, a tapped ship's page opens once the camera has flown to her, or at once
// where the camera does not fly; without them the old view shows a page of its own.
TEST(PortPreview, AShipsPageWaitsForTheCameraFlight) {
    PreviewRig port;
    port.engine.Frame(4);
    ASSERT_TRUE(PortScene3D::Persp()) << PortScene3D::Status;
    std::vector<int> opened;
    Hub::OpenShip.Connect([&](int ship, bool) { opened.push_back(ship); });
    const PortSceneObject ship{.elem = PortElem::Ship, .shipIndex = 0, .isShip = true};

    PsOpen(ship, Me());
    EXPECT_EQ(PortScene3D::FocusedShip(), 0);
    EXPECT_NEAR(preview.psShipAt - Time::UnscaledNow(), 0.95, 0.02);
    port.engine.Frame();
    EXPECT_TRUE(opened.empty());
    preview.psShipAt = Time::UnscaledNow();  // the flight is over
    port.engine.Frame();
    EXPECT_EQ(opened, std::vector{0});

    {
        const ScopedValue still(PortScene3D::Flights, false);
        PsOpen(ship, Me());
        EXPECT_EQ(opened, (std::vector{0, 0}));
    }
    {
        // Over the picture the page has room only for its tabs; on its own, also for the ship.
        const ScopedValue classic(Hub::InfoUi, false);
        PsOpen(ship, Me());
        port.engine.Frame(3);
        EXPECT_TRUE(port.Shows("Caravans"));
        EXPECT_FALSE(port.Shows("Class: "));
        port.engine.SavePicture("portview_ship_page");
        const ScopedValue alone(PortGlassUi, false);
        port.engine.Frame(3);
        EXPECT_TRUE(port.Shows("Class: "));
        EXPECT_TRUE(port.Shows("Captain / Cargo / Guns / Formation: next iterations"));
        port.engine.SavePicture("portview_ship_page_alone");
        PsPop();
    }
    Hub::OpenShip.Disconnect();
}

// Where exit buttons quit rather than sign out, the first press only asks, for three seconds.
TEST(PortPreview, TheExitButtonAsksBeforeItQuits) {
    PreviewRig port;
    const ScopedValue quits(ExitToLogin, false);
    exitAskUntil = 0;
    port.engine.Frame();
    ASSERT_TRUE(port.engine.Tap("Exit"));
    EXPECT_TRUE(port.Shows("Exit?"));
    EXPECT_NEAR(exitAskUntil - Time::UnscaledNow(), 3, 0.2);
}

}  // namespace
}  // namespace Korvane::GameUI
