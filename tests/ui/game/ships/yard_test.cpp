// The shipyard of a capital on the real server: what it refuses, and how its pages look at both
// sizes. The pictures land in build/release/pictures/.
#include "core/format.h"
#include "engine/gui/drawn_texts.h"
#include "model/capacities.h"
#include "model/captain.h"
#include "model/ship.h"
#include "model/ship_classes.h"
#include "online/remote.h"
#include "render/ships/ship_viewer.h"
#include "simulation/player/shipyard.h"
#include "ui/game/port/port_rig.h"
#include "ui/game/ships/ship_view_window.h"
#include "ui/game/view_state.h"
#include "ui/game/ways_out.h"

#include <gtest/gtest.h>

namespace Korvane::GameUI {
namespace {

// Lisbon, with two ships, a wreck and a finished order. `extra` is spliced into the captain.
std::string Scene(int leadership, std::string_view extra) {
    return Format(R"({{"port": "lisboa", "knowsAllPorts": true, "captain": {{
        "gold": 1000, "skills": {{"v": [{0}, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10]}},
        "ships": [{{"cls": "caravel", "name": "Esperanca", "hull": 0.55, "crew": 25}},
                  {{"cls": "fluyt", "name": "Boa Sorte", "crew": 15}}],
        "wrecks": [{{"cls": "sloop", "name": "Andorinha", "wrecked": true}}],
        "reserve": {{"@lisboa": [{{"ship": {{"cls": "sloop", "name": "Novo"}}, "arrive": 0}}]}},
        {1}}}}})",
                  leadership, extra);
}

constexpr std::string_view TwoCaptains =
    R"("captains": [{"id": "c1", "name": "Joao", "kind": "captain", "role": "captain"},
                    {"id": "c2", "name": "Rui", "kind": "captain", "role": "captain"}])";

struct Refused {
    std::string_view name;
    int leadership;
    std::string_view extra;
    std::string_view steps;  // from the yard's first tab
    std::string_view sentence;
};

const std::string FullReserve =
    Format(R"("captains": [], "reserve": {{"lisboa": [{0}, {0}, {0}, {0}, {0}]}})",
           R"({"ship": {"cls": "sloop", "name": "Laid up"}})");

const Refused Refusals[] = {
    {"no_gold", 80, TwoCaptains, "tap Fluyt\ntap Replace a ship\ntap Esperanca *",
     "Not enough gold: 3858 more needed."},
    {"fleet_full", 44, TwoCaptains, "tap ★ Order ready\ntap Collect into the fleet",
     "Your fleet is full (2/1) · needs Leadership 60."},
    {"no_captain", 80, R"("captains": [])", "tap ★ Order ready\ntap Collect into the fleet",
     "Hire a captain at the tavern."},
    {"no_berth", 80, FullReserve, "tap Reserve\ntap Put Boa Sorte into the reserve",
     "Refused: All reserve slots are occupied (5)."},
    // A ship for sale whose buy button is greyed says why under the cards.
    {"buy_no_gold", 80, TwoCaptains, "tap Sloop\nwait Buy 1500",
     "Not enough gold: 500 more needed."},
    {"buy_no_captain", 80, R"("gold": 60000, "captains": [])", "tap Sloop\nwait Buy 1500",
     "Hire a captain at the tavern."},
};

class YardRefusals : public testing::TestWithParam<Refused>, protected PortRig {
protected:
    YardRefusals() : PortRig(Scene(GetParam().leadership, GetParam().extra)) {}
};

TEST_P(YardRefusals, SayWhyAndChangeNothing) {
    const Refused& refused = GetParam();
    ASSERT_TRUE(Play("tap Shipyard\nwait For sale"));
    Settle();
    const auto holdings = [] {
        const Captain& me = Me();
        std::vector<std::string> names;
        for (const ShipPtr& ship : me.ships)
            names.push_back(ship->name);
        int laidUp = 0;
        for (const auto& [key, entries] : me.reserve)
            laidUp += Count(entries);
        return std::tuple(me.gold, names, Count(me.wrecks), laidUp);
    };
    const auto before = holdings();

    ASSERT_TRUE(Play(std::string(refused.steps)));
    EXPECT_TRUE(Play("wait " + std::string(refused.sentence)));
    Settle();
    Wait(1);
    EXPECT_EQ(holdings(), before);
}

INSTANTIATE_TEST_SUITE_P(Rules, YardRefusals, testing::ValuesIn(Refusals),
                         [](const auto& info) { return std::string(info.param.name); });

struct Visit {
    std::string_view name;
    std::string_view taps;  // from the yard's first tab
    std::string_view shows;
};

constexpr Visit Visits[] = {
    {"for_sale", "", "Preview ships"},
    {"sale", "tap Caravel", "Your order is ready: collect it"},
    {"naming", "tap Caravel|tap Buy 4500", "Buy · random name"},
    {"fleet", "tap Your fleet", "Raise"},
    {"own_ship", "tap Your fleet|tap Esperanca", "Manage Crew"},
    {"specs", "tap Your fleet|tap Esperanca|tap Details", "Ship Characteristics"},
    {"crew", "tap Your fleet|tap Esperanca|tap Manage Crew", "Damage Control"},
    {"refit", "tap Your fleet|tap Esperanca|tap Refit", "Crew Quarters"},
    {"wreck", "tap Your fleet|tap Andorinha", "Raising costs"},
    {"claim", "tap ★ Order ready", "Collect into the fleet"},
    {"reserve", "tap Reserve", "Reserve of Lisbon"},
    {"replace", "tap Caravel|tap Replace a ship", "Choose the ship to replace"},
};

class YardPages : public testing::TestWithParam<Vec2i>, protected PortRig {
protected:
    YardPages()
        : PortRig(Format(R"({{"port": "lisboa", "knowsAllPorts": true, "captain": {{"gold": 60000,
              "skills": {{"v": [80, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10]}},
              "ships": [{{"cls": "caravel", "name": "Esperanca", "hull": 0.55, "crew": 25}},
                        {{"cls": "fluyt", "name": "Boa Sorte", "crew": 15}}],
              "wrecks": [{{"cls": "sloop", "name": "Andorinha", "wrecked": true}}],
              "reserve": {{"@lisboa": [{{"ship": {{"cls": "sloop", "name": "Novo"}}, "arrive": 0}}],
                           "lisboa": [{{"ship": {{"cls": "galleon", "name": "Regia", "royal": true}}}}]}},
              {0}}}}})",
                         TwoCaptains),
                  GetParam()) {}
};

TEST_P(YardPages, EachIsLegibleAndGoesBack) {
    for (const Visit& visit : Visits) {
        CloseMenusAll();
        PortExitToCity();
        ASSERT_TRUE(Play("tap Shipyard\nwait For sale")) << visit.name;
        std::string taps(visit.taps);
        std::ranges::replace(taps, '|', '\n');
        EXPECT_TRUE(Play(taps + "\nwait " + std::string(visit.shows))) << visit.name;
        Settle();
        Wait(4);  // the toasts
        EXPECT_EQ(LayoutFaults(Format("yard_{0}", visit.name)), "") << visit.name;
    }
    OpenShipView("galleon");
    EXPECT_TRUE(Play("wait drag to rotate"));
    // The rig has no views of the world, whose update renders the viewer.
    for (int frame = 0; frame < 3; ++frame) {
        ShipViewer::Tick();
        engine.Frame();
    }
    EXPECT_EQ(LayoutFaults("yard_viewer"), "");
    EXPECT_TRUE(ShipViewer::Status.starts_with("ok")) << ShipViewer::Status;
}

INSTANTIATE_TEST_SUITE_P(Sizes, YardPages, testing::Values(Vec2i(1280, 720), Vec2i(720, 1280)));

// One caravel's page gives her class's hold, her load of all that she carries against what she
// can: each under its own name.
class YardFigures : public testing::Test, protected PortRig {
protected:
    YardFigures() : PortRig(Scene(80, R"("cargo": {"wine": 20})")) {}
};

TEST_F(YardFigures, AnOwnShipsLoadIsNotCalledHerHold) {
    PortExitToCity();
    ASSERT_TRUE(
        Play("tap Shipyard\nwait For sale\ntap Your fleet\ntap Esperanca\nwait Manage Crew"));
    const Captain& me = Me();
    const std::string load = ShipLoadText(me, *me.ships[0], Remote::HoldUsed(me));
    EXPECT_TRUE(Shows("\nLoad " + load + "\n")) << load;
    EXPECT_FALSE(Shows("Hold " + load));
    EXPECT_TRUE(Shows(Format(" · Hold {0} · ", Eco::Ship("caravel")->hold)));
}

// A ship for sale has two more rows of command than one's own; squeezed into the card's top they
// came out smaller than the hint under them, at half the size of the sheet that follows.
// Measured on one of those two rows, once the page has settled: a row that the card's scroll cuts
// short is drawn only in part.
TEST_F(YardFigures, TheCommandRowsAreNoSmallerThanTheSheet) {
    PortExitToCity();
    ASSERT_TRUE(Play("tap Shipyard\nwait For sale\ntap Sloop\nwait With your fleet"));
    engine.Frame(2);
    const auto row = Gui::FindText("With your fleet");
    const auto hint = Gui::FindText("drag to scroll");
    ASSERT_TRUE(row && hint);
    EXPECT_GT(row->area.height, hint->area.height) << "the sheet's text is larger than its hint";
}

// The mirror makes the fleet's records anew with each state line; the characteristics of one's own
// ship went on speaking of her as a ship to buy once it had.
TEST_F(YardFigures, AnOwnShipStaysOneOfTheFleetInHerCharacteristics) {
    PortExitToCity();
    ASSERT_TRUE(
        Play("tap Shipyard\nwait For sale\ntap Your fleet\ntap Esperanca\ntap Details ›\n"
             "wait Ship Characteristics"));
    for (ShipPtr& ship : Me().ships)
        ship = std::make_shared<Ship>(*ship);
    engine.Frame(2);
    EXPECT_TRUE(Shows("(whole fleet)"));
    EXPECT_FALSE(Shows("This ship alone"));
}

TEST_F(YardFigures, AShipsPageOpensAtItsTopWhereverThePageBeforeWasScrolled) {
    const auto headingY = [] {
        const auto heading = Gui::FindText("Command & Crew");
        return heading ? heading->area.y : -1.0f;
    };
    PortExitToCity();
    ASSERT_TRUE(Play("tap Shipyard\nwait For sale\ntap Sloop\nwait Tap the ship"));
    engine.Frame(2);
    const float top = headingY();
    ASSERT_GT(top, 0);

    CloseMenusAll();
    PortExitToCity();
    ASSERT_TRUE(
        Play("tap Shipyard\nwait For sale\ntap Your fleet\ntap Esperanca\nwait Tap the ship"));
    engine.Frame(2);
    const float ownTop = headingY();
    engine.Drag({800, 440}, {800, 200});
    engine.Frame(2);
    ASSERT_NE(headingY(), ownTop) << "the drag scrolled the card";

    CloseMenusAll();
    PortExitToCity();
    ASSERT_TRUE(Play("tap Shipyard\nwait For sale\ntap Sloop\nwait Tap the ship"));
    engine.Frame(2);
    EXPECT_EQ(headingY(), top);
}

// A sale cannot be undone, so the yard asks first: "No" keeps the ship, and only "Yes" sells her,
// for the price on her button.
class YardSale : public testing::Test, protected PortRig {
protected:
    YardSale() : PortRig(Scene(80, TwoCaptains)) {}
};

TEST_F(YardSale, AShipIsSoldOnlyOnceTheCaptainSaysYes) {
    PortExitToCity();
    ASSERT_TRUE(
        Play("tap Shipyard\nwait For sale\ntap Your fleet\ntap Boa Sorte\nwait Manage Crew"));
    const int price = ShipSellPrice(*Me().ships[1]);
    const int gold = Me().gold;
    const std::string sell = Format("tap Sell {0}\nwait Sell this ship?\n", price);

    ASSERT_TRUE(Play(sell + "tap No\ngone Sell this ship?"));
    Settle();
    Wait(1);
    EXPECT_EQ(Count(Me().ships), 2);
    EXPECT_EQ(Me().gold, gold);

    ASSERT_TRUE(Play(sell + "tap Yes\ngone Sell this ship?"));
    Settle();
    EXPECT_TRUE(Play(Format("wait Gold {0}   Fleet 1/", gold + price)));
    ASSERT_EQ(Count(Me().ships), 1);
    EXPECT_EQ(Me().ships[0]->name, "Esperanca");
}

class ShipViewDrag : public testing::Test, protected PortRig {
protected:
    ShipViewDrag() : PortRig(Scene(80, TwoCaptains)) {}
};

TEST_F(ShipViewDrag, UpLowersTheEyeSidewaysTurnsWithoutEndAndOffThePictureNothing) {
    OpenShipView("galleon");
    ASSERT_TRUE(Play("wait drag to rotate"));
    struct Step {
        std::string_view drag;  // on a screen of 1280 x 720, y running down
        float az, el;
    };
    const Step steps[] = {
        {"drag 640 300 640 260", 25, 8},      // up by 40: 22 - 0.35 x 40
        {"drag 640 300 640 200", 25, 2},      // the waterline stops it
        {"drag 640 150 640 450", 25, 80},     // and the masthead
        {"drag 640 300 1040 300", -155, 80},  // right by 400: 25 - 0.45 x 400
        {"drag 200 700 200 300", -155, 80},   // from the row of figures
    };
    for (const Step& step : steps) {
        ASSERT_TRUE(Play(std::string(step.drag))) << step.drag;
        EXPECT_NEAR(shipView.vAz, step.az, 0.01f) << step.drag;
        EXPECT_NEAR(shipView.vEl, step.el, 0.01f) << step.drag;
    }
}

}  // namespace
}  // namespace Korvane::GameUI
