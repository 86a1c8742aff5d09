#include "core/clock.h"
#include "core/format.h"
#include "core/scope.h"
#include "engine/gui/drawn_texts.h"
#include "engine/gui/gui.h"
#include "engine/platform/preferences.h"
#include "engine/platform/screen.h"
#include "model/captain.h"
#include "model/ship.h"
#include "navigation/ports.h"
#include "navigation/seat.h"
#include "online/remote.h"
#include "protocol/fleet_lines.h"
#include "simulation/core/world_sim.h"
#include "simulation/player/ship_orders.h"
#include "support/game_screen.h"
#include "ui/game/dispatch.h"
#include "ui/game/names.h"
#include "ui/game/port/port_rig.h"
#include "ui/game/ships/designer.h"
#include "ui/game/ships/paint_preview.h"
#include "ui/game/ships/paint_tab.h"
#include "ui/game/switches.h"
#include "ui/game/view_state.h"
#include "ui/kit/metrics.h"

#include <gtest/gtest.h>

namespace Korvane::GameUI {
namespace {

TEST(PaintValues, OnlyMarkedColoursArePaints) {
    EXPECT_EQ(PdHex("#5C3A21"), Color(0x5C / 255.0f, 0x3A / 255.0f, 0x21 / 255.0f));
    for (const std::string_view refused : {"5C3A21", "", "#", "#GGHHII", "#5C3A2"}) {
        EXPECT_FALSE(PdHex(refused)) << refused;
    }
    EXPECT_EQ(PdCulName("pirate"), "Jolly Roger");
    EXPECT_EQ(PdCulName("ottoman"), "Ottoman Empire");
    EXPECT_EQ(PdCulName("atlantis"), "local authorities");
}

class PaintShop : public testing::TestWithParam<Vec2i> {};
INSTANTIATE_TEST_SUITE_P(BothWays, PaintShop, testing::Values(Vec2i(1280, 720), Vec2i(720, 1280)));

TEST_P(PaintShop, ASwatchPaintsTheShipAndResetGivesBackItsOwnLook) {
    PortRig port(R"({"port": "lisboa"})", GetParam());
    paintUi = {};
    ASSERT_TRUE(port.Play("tap Shipyard\ntap Paint & Decor"));
    // The mirror may replace the record at any line.
    const auto flagship = [] { return *Me().ships.front(); };
    ASSERT_TRUE(
        port.Play("wait (flagship)\ntap Aged Teak\nwait Hull Paint: Aged Teak\ntap "
                  "Sails\ntap Bleached White\ntap ★ Black Corsair"));
    port.Settle();
    EXPECT_EQ(flagship().hullPaint, "#5C3A21");
    EXPECT_EQ(flagship().sailPaint, "#F4F2EB");
    EXPECT_EQ(flagship().skinId, "black_corsair");
    // The sign-in scene shows her as she is now painted.
    const std::string remembered = Preferences::GetString("login_ship_state");
    EXPECT_NE(remembered.find("#5C3A21"), std::string::npos) << remembered;
    EXPECT_NE(remembered.find("black_corsair"), std::string::npos) << remembered;
    EXPECT_EQ(port.LayoutFaults("paint_shop", "★ Premium Skins (Alpha Free Preview)"), "");

    ASSERT_TRUE(
        port.Play("tap Ensign\nwait Nation Default\ntap Reset ship\nwait : back to the "
                  "model's own look."));
    // A state block written before the server heard of it may still come in; the server's echo
    // of the reset follows it.
    for (const Stopwatch waited; !Wire::DecoEmpty(flagship()) && waited.Seconds() < 5;) {
        port.Play("sleep 0.05");
    }
    EXPECT_TRUE(Wire::DecoEmpty(flagship()));
    PdCloseNow();
}

class Designer : public testing::TestWithParam<Vec2i> {};
INSTANTIATE_TEST_SUITE_P(BothWays, Designer, testing::Values(Vec2i(1280, 720), Vec2i(720, 1280)));

TEST_P(Designer, OnlineTheOrderIsOnlyPromised) {
    PortRig port(R"({"port": "lisboa", "captain": {"gold": 900000}})", GetParam());
    designerUi = {};
    const ScopedValue designerOn(ShipDesignerOn, true);
    ASSERT_TRUE(port.Play("tap Shipyard\ntap Custom Order"));
    ASSERT_TRUE(
        port.Play("wait Calculated Characteristics\ntap Heavy Warship\ntap 2. Gun Decks\n"
                  "wait Lower Deck"));
    EXPECT_EQ(designerUi.sdPreset, 3);
    port.engine.SavePicture(Format("designer_{0}x{1}", GetParam().x, GetParam().y));
    const int gold = Me().gold;
    ASSERT_TRUE(port.Play("tap Order Custom\nwait Custom ship orders coming in next server sync"));
    port.Settle();
    EXPECT_EQ(Me().gold, gold);
    SdCloseNow();
}

// A village yard sells what its level allows and marks the rest locked; its designer is shut, and
// the card that says so is written at the window's size, not at the designer's shrunk one. The
// town at sea level has no shipyard to tap, so the window is opened as a medal would open it.
TEST_P(Designer, AVillageYardSaysItIsLockedLegibly) {
    PortRig port(R"({"port": "funchal"})", GetParam());
    designerUi = {};
    const ScopedValue designerOn(ShipDesignerOn, true);
    bld = Bld::Yard;
    ASSERT_TRUE(port.Play("wait For sale\nwait LOCKED"));
    EXPECT_EQ(port.LayoutFaults("village_yard"), "");
    ASSERT_TRUE(port.Play("tap Custom Order\nwait Custom Shipyard Locked"));
    EXPECT_EQ(port.LayoutFaults("village_designer"), "");
    // The card's title is 4.2 of the window's units high, its tabs' captions 4.
    const auto title = Gui::FindText("Custom Shipyard Locked");
    const auto tab = Gui::FindText("For sale");
    ASSERT_TRUE(title && tab);
    EXPECT_GT(title->area.height, 0.9f * tab->area.height);
    bld = Bld::None;
}

// With the world of the simulation in charge, the order is placed at once, and is the yard's one.
TEST(DesignerOffline, AnOrderTakesTheGoldAndThenKeepsTheYardBusy) {
    GameScreenRig rig;
    rig.EnterWorld();
    designerUi = {};
    const ScopedValue offline(Remote::On, false);
    const ScopedValue seatOffline(MySeat().remote.On, false);
    Ports::Enter(MySeat(), *Port(Sim(), "lisboa"));
    Me().gold = 900000;
    const ScopedValue designerOn(ShipDesignerOn, true);
    bld = Bld::Yard;
    ASSERT_TRUE(rig.Play("tap Custom Order"));
    ASSERT_TRUE(rig.Play("wait Calculated Characteristics\ntap Merchant"));
    designerUi.sdCls = "caravel";
    designerUi.sdDesign.reset();
    ASSERT_TRUE(rig.Play("wait Order Custom Caravel"));
    const int cost = designerUi.sdDesign->Calc("caravel").costGold;
    ASSERT_TRUE(rig.Play("tap Order Custom Caravel\nwait Custom Caravel ordered ("));
    ASSERT_EQ(Count(Orders(Me(), "lisboa")), 1);
    const ResEntry& order = Orders(Me(), "lisboa").front();
    EXPECT_EQ(order.ship->name, "Custom Caravel");
    EXPECT_TRUE(order.ship->design);
    EXPECT_GT(order.arrive, Now(Sim()));
    EXPECT_EQ(Me().gold, 900000 - cost);

    ASSERT_TRUE(rig.Play("tap An order is already being built at this shipyard"));
    EXPECT_EQ(Count(Orders(Me(), "lisboa")), 1);
    EXPECT_EQ(Me().gold, 900000 - cost);
    SdCloseNow();
}

}  // namespace
}  // namespace Korvane::GameUI
