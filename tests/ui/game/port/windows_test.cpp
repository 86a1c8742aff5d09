// Walks through every window of a capital. The pictures land in build/release/pictures/.
#include "core/format.h"
#include "core/random.h"
#include "core/scope.h"
#include "core/text.h"
#include "engine/gui/drawn_texts.h"
#include "engine/input/synthetic.h"
#include "engine/platform/screen.h"
#include "engine/render/rendering.h"
#include "port_rig.h"
#include "protocol/palace_lines.h"
#include "protocol/people_lines.h"
#include "stage/hub.h"
#include "ui/game/dialogs.h"
#include "ui/game/port/medals.h"
#include "ui/game/port/port_panel.h"
#include "ui/game/toast.h"
#include "ui/game/ways_out.h"
#include "ui/kit/hud_style.h"
#include "ui/kit/metrics.h"
#include "ui/kit/port_theme.h"
#include "ui/kit/settings.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace Korvane::GameUI {
namespace {

constexpr std::string_view Veteran = R"({"port": "lisboa", "knowsAllPorts": true, "captain": {
    "gold": 50000, "fameTrade": 400, "fameExplore": 400, "rep": {"portuguese": 30},
    "cargo": {"wine": 20, "pepper": 5, "crown_bullion": 3},
    "cards": [{"id": "a", "name": "Pillars of Hercules", "rank": 2},
              {"id": "b", "name": "Cape St Vincent", "presented": true}]}})";

// The server has no diplomacy of its own yet.
Wire::Palace FullRolls() {
    Wire::Palace rolls{.port = "lisboa", .culture = "portuguese", .ownNation = true};
    rolls.diplomacy = {{"english", "Ally"}, {"ottoman", "War"}, {"french", ""}};
    rolls.targets = {{"ceuta", "Ceuta", 30, 60}};
    rolls.envoyOffers = {{"e1", "Spain", "a strained peace", "-12", 2000, 400, "Seville"}};
    rolls.marqueOffers = {{"m1", "Ottomans", "at war", {"Levant", "", "Red Sea"}, 900, 300, 5}};
    rolls.institutes = {{0, "House of Charts", 1, 5, 40, "Keeps the rutters.", true, 8000},
                        {1, "Arsenal", 5, 5}};
    return rolls;
}

struct Visit {
    std::string_view name;
    std::string_view taps;  // from the view of the city
    std::string_view shows;
};

constexpr Visit Visits[] = {
    {"market", "Market|Buy", "Hold 28/"},
    {"market_sell", "Market|Sell", "x20"},
    {"market_pepper", "Market|Sell|Pepper", "Port pays"},
    {"market_fish", "Market|Buy|Fish", "Max"},
    {"market_groups", "Market|Price", "Naval stores"},
    {"market_table", "Market|Price|Textiles", "Port buys"},
    {"tavern", "Tavern", "Sailors in port"},
    {"tavern_rumors", "Tavern|Rumors|Treat everyone", "have been treated"},
    {"tavern_errands", "Tavern|Quests", "Accept"},
    {"tavern_captains", "Tavern|Captains", "Quartermaster"},
    {"tavern_candidate", "Tavern|Captains|Navigator", "max "},
    {"shop", "Shop", "Wearing:"},
    {"shop_item", "Shop|gear", "Your gold"},
    {"pier", "Pier", "3 bars in the hold"},
    {"pier_regions", "Pier|Choose destination", "Northern Europe"},
    {"pier_ports", "Pier|Choose destination|Iberia", " km"},
    {"guild", "Guild|Trade", "Trade Guild · Novice"},
    {"guild_explorers", "Guild|Explorers", "My cards 2"},
    {"governor", "Governor", "Politics & Finance"},
    {"governor_nation", "Governor|Nation Development", "Nation: "},
    {"palace", "Palace", "Chancery"},
    {"palace_rank", "Palace|Throne Room", "Total fame 800"},
    {"palace_quests", "Palace|Throne Room|Crown quests", "Accept"},
    {"palace_treasury", "Palace|Treasury", "Standing & Fines"},
    {"palace_admiralty", "Palace|Admiralty", "Manor & Captains"},
    {"palace_chancery", "Palace|Chancery", "Diplomacy is not active on this server."},
    {"palace_cards", "Palace|Cartography Hall", "Pillars of Hercules"},
    {"palace_regions", "Palace|Cartography Hall|New Regions", "Region Charters"},
};

class PortWindows : public testing::TestWithParam<Vec2i>, protected PortRig {
protected:
    PortWindows() : PortRig(Veteran, GetParam()) {}

    bool Open(const Visit& visit) {
        return Play(Format("tap {0}\nwait {1}", Replace(visit.taps, "|", "\ntap "), visit.shows));
    }

    // A toast passes, so it is waited out.
    void Look(std::string_view name) {
        Settle();
        Wait(4);
        EXPECT_EQ(LayoutFaults(Format("port_{0}", name)), "") << name;
        if (bld != Bld::None) ExpectClearOfTheFrieze(name);
    }

    // The band along the foot of a window's backdrop shows through any button laid over it.
    static void ExpectClearOfTheFrieze(std::string_view name) {
        const float top = Screen::Bounds().Bottom() - HudStyle::FriezeHeight(Screen::Bounds());
        for (const DrawnText& text : Gui::DrawnTexts())
            EXPECT_LE(text.area.Bottom(), top) << name << ": " << text.text;
    }

    // Near each of its corners in turn.
    void TapCloseButton() {
        const float k = Min(Screen::Height() / 80.0f, Screen::Width() / 72.0f);
        const Vec2 corner(corners % 2 ? 4.3f : -4.3f, corners / 2 % 2 ? 4.3f : -4.3f);
        ++corners;
        engine.Tap(Vec2(Screen::Width() - 6.5f * k, 6 * k) + corner * k);
    }

    int corners = 0;
};

TEST_P(PortWindows, EachShowsTheServersDataLegiblyAndCloses) {
    Look("city");
    for (const Visit& visit : Visits) {
        EXPECT_TRUE(Open(visit)) << visit.name;
        Look(visit.name);
        TapCloseButton();
        ASSERT_EQ(bld, Bld::None) << visit.name;
    }

    ASSERT_TRUE(Open({"", "Palace|Chancery", "Palace of"}));
    Settle();
    for (const std::string tab : {"Diplomacy", "Marque", "Institutes"}) {
        engine.Tap(tab);
        Receive(Wire::Write(FullRolls()));
        EXPECT_EQ(LayoutFaults("port_herald_" + tab), "") << tab;
    }
    bld = Bld::View;
    Look("view");
    EXPECT_TRUE(Shows("that's you"));
}

// A toast stands in the room that the title and the buttons leave in the window's header, clear of
// them and of the window's first line: in a building, and in the plain look's connection window.
TEST_P(PortWindows, AToastCoversNeitherTheHeaderNorTheFirstLine) {
    struct Case {
        bool glass;
        std::string_view title, firstLine;
    };
    constexpr std::string_view News = "There is no room for crew on the ships.";
    for (const auto& [glass, title, firstLine] :
         {Case{true, "Tavern · Lisbon", "Crew"}, Case{false, "Connection", "Connection: "}}) {
        const ScopedValue look(HudStyle::Glass, glass);
        if (glass) {
            ASSERT_TRUE(Play("tap Tavern\nwait Sailors in port"));
        } else {
            PortExitToCity();
            panel = Panel::Net;
        }
        Say(News);
        engine.Frame(2);
        const auto toast = Gui::FindText(News);
        ASSERT_TRUE(toast) << title;
        const Rect plate =
            Rect::Centered(toast->area.Center(), toast->area.width + 16 * U(), 48 * U());
        for (const std::string_view covered : {title, std::string_view("Exit"), firstLine}) {
            const auto text = Gui::FindText(covered);
            ASSERT_TRUE(text) << title << ": " << covered;
            EXPECT_FALSE(plate.Overlaps(text->area)) << title << ": " << covered;
        }
    }
}

// The brass skin, with the medals in a row along the bottom and neither clock nor governor.
TEST_P(PortWindows, PlainMedalsAlongTheBottomStillLeadEverywhere) {
    const ScopedValue brass(HudStyle::Glass, false);
    const ScopedValue row(PiwColumns, false);
    const ScopedValue clock(PortClockOn, false);
    const ScopedValue governor(GovernorUi, false);
    EXPECT_EQ(LayoutFaults("port_city_plain"), "");
    EXPECT_FALSE(Shows("Governor"));
    EXPECT_FALSE(Shows("Wind "));

    // The caption is part of the medal.
    EXPECT_TRUE(Play("tap Tavern\nwait Sailors in port"));
    PortExitToCity();
    EXPECT_TRUE(Play("tap Back to Ship\nwait To City"));
    EXPECT_EQ(LayoutFaults("port_ship_plain"), "");
    EXPECT_TRUE(Play("tap Pier\nwait Set sail"));
    EXPECT_EQ(bld, Bld::Pier);
}

// No recruit of this server's is anything but an officer or a captain, who are hired elsewhere.
TEST_P(PortWindows, ARecruitOfTheCrewHasAPageOfHisOwn) {
    Person bosun{
        .id = "r1", .name = "Tomas Pires", .kind = "crew", .role = "boatswain", .price = 120};
    bosun.SetSkill(0.4f);
    Person cook{.id = "r2", .name = "Rui Lobo", .kind = "crew", .role = "", .price = 60};
    const auto tell = [&] {
        Receive(Wire::Write(Wire::Tavern{
            .sailors = 40, .captains = 1, .captainCap = 4, .recruits = {bosun, cook}}));
    };
    ASSERT_TRUE(Play("tap Tavern\nwait Sailors in port"));
    tell();
    EXPECT_TRUE(Shows("Tomas Pires · boatswain"));
    // A recruit of no trade is lettered too; in portrait he is on the next page.
    if (Screen::Width() > Screen::Height()) {
        EXPECT_TRUE(Shows("?"));
    }
    EXPECT_EQ(LayoutFaults("port_tavern_recruits"), "");

    engine.Tap("Tomas Pires · boatswain");
    tell();
    EXPECT_TRUE(Shows("Hire for 120"));
    EXPECT_EQ(LayoutFaults("port_tavern_recruit"), "");

    // Gone from the tavern while he is shown: back to its tabs.
    Receive(Wire::Write(Wire::Tavern{.sailors = 40, .recruits = {cook}}));
    engine.Frame();
    EXPECT_TRUE(Shows("Sailors in port"));
}

// Tapping the open tab again is the way back to its first page.
TEST_P(PortWindows, TappingTheOpenTavernTabTurnsBackToItsFirstPage) {
    Wire::Tavern tavern{.sailors = 40};
    for (int i = 0; i < 12; ++i)
        tavern.recruits.push_back({.id = Format("r{0}", i),
                                   .name = Format("Sailor {0}", i),
                                   .kind = "crew",
                                   .role = "gunner",
                                   .price = 50});
    ASSERT_TRUE(Play("tap Tavern\nwait Sailors in port"));
    Receive(Wire::Write(tavern));
    bPage = 1;
    engine.Frame();
    ASSERT_FALSE(Shows("Sailor 0 · gunner"));
    engine.Tap("Crew");
    Receive(Wire::Write(tavern));
    EXPECT_EQ(bPage, 0);
    EXPECT_TRUE(Shows("Sailor 0 · gunner"));
}

// The Hub's veil lets the port show through, but not the port's controls.
TEST_P(PortWindows, TheHubHidesThePortsControls) {
    ASSERT_TRUE(Shows("Back to Ship"));
    const ScopedValue open(Hub::Open, true);
    engine.Frame(2);
    EXPECT_FALSE(Shows("Back to Ship"));
}

// Each building lettered in place of its badge's picture, and no medal for the menu.
TEST_P(PortWindows, LetteredMedalsInThePlainLook) {
    const ScopedValue plain(HudStyle::Glass, false);
    const ScopedValue lettered(BadgePics, false);
    const ScopedValue noMenu(GameSettings::MuPortMenu, false);
    Look("medals_lettered");
    EXPECT_FALSE(Shows("Menu"));
    EXPECT_TRUE(Shows("Back to Ship"));
}

// Behind a window the world is drawn small. A tap inside the window keeps it so; the frame after
// the one whose tap closes the window shows the world in full, not small and bare.
TEST_P(PortWindows, TheWorldIsDrawnInFullRightAfterAWindowCloses) {
    const auto tapThenVeiled = [&](Vec2 place) {
        Synthetic::MoveMouse(place);
        Synthetic::PressMouse(place);
        engine.Frame();
        Synthetic::ReleaseMouse(place);
        engine.Frame();
        return Rendering::ComingScale() < Rendering::RenderScale();
    };
    ASSERT_TRUE(Play("tap Tavern\nwait Sailors in port"));
    EXPECT_TRUE(tapThenVeiled(Gui::FindText("Rumors").value().area.Center()));
    const float k = Min(Screen::Height() / 80.0f, Screen::Width() / 72.0f);
    EXPECT_FALSE(tapThenVeiled({Screen::Width() - 6.5f * k, 6 * k}));
    EXPECT_EQ(bld, Bld::None);
}

// MONKEY_SECONDS makes it run longer, for the sanitizers.
TEST_P(PortWindows, SurviveRandomTaps) {
    const char* asked = std::getenv("MONKEY_SECONDS");
    const Stopwatch running;
    Random random(7);
    for (int round = 0; Docked() && running.Seconds() < (asked ? std::atof(asked) : 8); ++round) {
        bld = Bld(1 + round % int(Bld::Governor));
        // Below the header, and at the pier above the buttons that leave the port.
        const Rect area = Screen::Bounds().Portion(0, 0.16f, 1, bld == Bld::Pier ? 0.5f : 0.84f);
        for (int taps = 0; taps < 12; ++taps) {
            const float x = random.Range(area.x, area.Right());
            engine.Tap(Vec2(x, random.Range(area.y, area.Bottom())));
            link.Update();
            ASSERT_EQ(uCap, 0);
            ASSERT_EQ(HudStyle::GlassAlpha, 1);
        }
        ClearDialogs();
        PortExitToCity();
    }
    EXPECT_TRUE(link.Connected());
}

INSTANTIATE_TEST_SUITE_P(Sizes, PortWindows, testing::Values(Vec2i(1280, 720), Vec2i(720, 1280)));

}  // namespace
}  // namespace Korvane::GameUI
