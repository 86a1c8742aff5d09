// The nations page: what each crown offers the player in the port he lies in, and a surrender to
// a governor that changes his standing; the wind page; both at both shapes of screen.
#include "core/scope.h"
#include "engine/gui/drawn_texts.h"
#include "model/captain.h"
#include "model/port_data.h"
#include "navigation/seat.h"
#include "online/remote.h"
#include "simulation/core/world_sim.h"
#include "simulation/player/crown_law.h"
#include "simulation/player/patents.h"
#include "support/hub_screen.h"
#include "ui/game/view_state.h"
#include "ui/hub/hub.h"
#include "ui/hub/kit.h"
#include "ui/hub/lookups.h"
#include "ui/hub/pages.h"
#include "ui/kit/metrics.h"

#include <gmock/gmock.h>

namespace Korvane::Hub {
namespace {

// The Hub with no server, closed again when the case is done.
struct OfflineHub : HubScreen {
    explicit OfflineHub(Vec2i size = {1280, 720}) : HubScreen(size.x, size.y) {
        Remote::On = false;
    }
    ~OfflineHub() {
        CloseAll();
        Remote::On = wasOnline;
    }

    const bool wasOnline = Remote::On;
};

class Crown : public testing::Test, protected OfflineHub {
protected:
    void DockAt(std::string_view id) {
        const PortData& port = *Port(GameUI::Sim(), id);
        GameUI::MySeat().Current = &port;
        GameUI::Me().dockedPort = port.id;
        GameUI::Me().state = CaptainState::Docked;
    }

    static std::vector<std::string> Labels(std::string_view nation) {
        std::vector<std::string> labels;
        for (const CrownRow& row : CrownRows(nation))
            labels.push_back(row.label + (row.enabled ? "" : " [off]"));
        return labels;
    }
};

TEST_F(Crown, AtSeaNoCrownOffersAnythingThoughTheCardsStillSayTheStanding) {
    GameUI::Me().rep["spanish"] = -60;
    for (std::string_view n : {"portuguese", "spanish", "english", "swedish"})
        EXPECT_THAT(CrownRows(n), testing::IsEmpty()) << n;
    EXPECT_EQ(CrownStatus("spanish"), "Its ports are closed to you");
    GameUI::Me().rep["spanish"] = -30;
    EXPECT_EQ(CrownStatus("spanish"), "Recovers on its own up to -20");
    EXPECT_EQ(CrownStatus("english"), "");
}

TEST_F(Crown, WhatEachCrownOffersDependsOnThePortTheTitleAndTheGold) {
    Captain& me = GameUI::Me();
    const auto fine = [&](std::string_view n) { return SurrenderFine(GameUI::Sim(), me, n); };

    // A city of a nation that holds a grudge: its governor alone hears a plea, at the plain fine.
    me.culture = "portuguese";
    me.rep["spanish"] = -15;
    DockAt("ceuta");
    EXPECT_THAT(Labels("spanish"), testing::ElementsAre("Surrender to the governor · fine " +
                                                        std::to_string(fine("spanish"))));
    EXPECT_THAT(Labels("english"), testing::IsEmpty());

    // One's own capital: letters and a patent of one's own crown against every other, nothing of
    // one's own.
    me.rep.clear();
    me.title = Title::None;
    DockAt("lisboa");
    EXPECT_THAT(Labels("portuguese"), testing::IsEmpty());
    EXPECT_THAT(Labels("english"),
                testing::ElementsAre(
                    "Take sealed letters to " + NationLabel("english") + " (free allegiance later)",
                    "Privateer patent of " + NationLabel("portuguese") + " against " +
                        NationLabel("english") + " · " + std::to_string(PatentPrice(me))));

    // A foreign capital as a viceroy a coin short: betrayal is shown but cannot be done.
    me.culture = "english";
    me.title = Title::Viceroy;
    me.gold = 19999;
    const std::vector<std::string> rows = Labels("portuguese");
    EXPECT_THAT(rows, testing::Contains("Betray the crown · fee 20000 [off]"));
    EXPECT_THAT(rows, testing::Not(testing::Contains(testing::HasSubstr("Swear allegiance"))));
}

TEST_F(Crown, ASurrenderFromTheNationsPageRaisesTheStandingAndTheGovernorWaitsBeforeTheNext) {
    Captain& me = GameUI::Me();
    me.culture = "english";
    me.rep["portuguese"] = -60;
    me.gold = 50000;
    DockAt("angra");
    const int fine = SurrenderFine(GameUI::Sim(), me, "portuguese");
    OpenMenuNow();
    Push(W::Nation);
    engine.Frame();
    const std::string label = "Surrender to the governor · fine " + std::to_string(fine);
    ASSERT_TRUE(engine.Tap(label));
    engine.Frame();
    EXPECT_FLOAT_EQ(me.Rep("portuguese"), -40);
    EXPECT_EQ(me.gold, 50000 - fine);

    // Still held in grudge, so offered again; the governor answers in words and takes nothing.
    const int left = me.gold;
    engine.Frame();
    ASSERT_TRUE(engine.Tap("Surrender to the governor · fine " +
                           std::to_string(SurrenderFine(GameUI::Sim(), me, "portuguese"))));
    engine.Frame();
    EXPECT_EQ(me.gold, left);
    ASSERT_TRUE(ToastNow());
    EXPECT_THAT(*ToastNow(), testing::HasSubstr("will not hear you again so soon"));
}

// The cards scroll in a list whose positions start at its own left edge: the heading beside the
// flag stands 58 units in from the page's left, as the page title does, not a margin further.
TEST_F(Crown, TheNationCardsLineUpWithThePageTitle) {
    OpenMenuNow();
    Push(W::Nation);
    engine.Frame(2);
    const auto title = Gui::FindText("Nation · " + GameUI::Me().name);
    const auto heading = Gui::FindText("(your nation)");
    ASSERT_TRUE(title && heading);
    EXPECT_NEAR(heading->area.x - title->area.x, 58 * 0.32f * K(), 2);
}

// Headings, patent and status lines and the wind page's lines are set at the windows' least size
// (13 of their units) or more, as every classic window's text is, on either shape of screen. Where
// a narrow one wraps a heading, its card makes room for it above the standing bar.
TEST(CrownShapes, TheNationsAndWindPagesWriteNoTextBelowTheWindowsLeast) {
    struct Case {
        bool patent;
        W page;
        std::vector<std::string_view> texts;
    };
    const std::vector<Case> cases{
        {true, W::Nation, {"Privateer patent of", "You may attack ships of"}},
        {false, W::Nation, {"(your nation)", "WANTED for a grave crime"}},
        {false, W::Wind, {"Wind: ", "Sea: "}},
    };
    for (const Vec2i& size : {Vec2i(1280, 720), Vec2i(720, 1280)}) {
        OfflineHub rig(size);
        const float u = OldUiK * K();
        const float leastLine = HK("X", GameUI::MinDp * u, 1e6f);
        Captain& me = GameUI::Me();
        const std::int64_t now = GameUI::Sim().clock.UtcTicks();
        me.culture = "portuguese";
        me.wantedUntil["portuguese"] = now + Ticks(24);
        OpenMenuNow();
        for (const auto& [patent, page, texts] : cases) {
            me.patent = patent ? "english" : "";
            me.patentEnemy = "french";
            me.patentUntil = now + Ticks(24);
            Push(page);
            rig.engine.Frame(2);
            for (const std::string_view wanted : texts) {
                const auto text = Gui::FindText(wanted);
                ASSERT_TRUE(text) << wanted;
                EXPECT_GE(text->area.height, leastLine - 1)
                    << wanted << " at " << size.x << "x" << size.y;
            }
        }
        Push(W::Nation);
        rig.engine.Frame(2);
        const auto heading = Gui::FindText("(your nation)");
        const auto status = Gui::FindText("WANTED for a grave crime");
        ASSERT_TRUE(heading && status);
        EXPECT_GE(status->area.y - heading->area.Bottom(), 8 * u)
            << "no room for the standing bar at " << size.x << "x" << size.y;
    }
}

TEST_F(Crown, WithoutTilesTheMoreTabLinksTheNationsAndTheWindPages) {
    const bool tiles = std::exchange(TileMenu, false);
    const AtScopeExit restore([tiles] { TileMenu = tiles; });
    OpenMenuNow();
    IRoot(W::More);
    engine.Frame();
    EXPECT_TRUE(Shows("Standing, wanted, patent, allegiance"));
    EXPECT_FALSE(Shows("Storm orders: by class"));  // no weather from a server
    bool seaDebugCard = false;
    for (hub.iPage = 0; hub.iPage < 16 && !seaDebugCard; ++hub.iPage) {
        engine.Frame();
        seaDebugCard = Shows("Sky numbers (test) 3/3");  // the last of the fifteen test cards
    }
    EXPECT_TRUE(seaDebugCard);
    hub.iPage = 0;
    engine.Frame();
    ASSERT_TRUE(engine.Tap("Nations and the Crown"));
    engine.Frame();
    EXPECT_EQ(hub.stack.back().w, W::Crown);
}

TEST(CrownPictures, TheNationsAndWindPagesFitBothShapesOfScreen) {
    for (const Vec2i& size : {Vec2i(1280, 720), Vec2i(720, 1280)}) {
        OfflineHub rig(size);
        Captain& me = GameUI::Me();
        me.culture = "english";
        me.rep["portuguese"] = -60;
        me.gold = 900;
        // With the patent's card and the letters' line over the nations' cards.
        const std::int64_t now = GameUI::Sim().clock.UtcTicks();
        me.patent = "english";
        me.patentEnemy = "french";
        me.patentUntil = now + Ticks(24);
        me.switchTo = "spanish";
        me.switchStamp = now;
        const PortData& port = *Port(GameUI::Sim(), "lisboa");
        GameUI::MySeat().Current = &port;
        me.dockedPort = port.id;
        me.state = CaptainState::Docked;
        OpenMenuNow();
        Push(W::Nation);
        EXPECT_EQ(rig.LayoutFaults("hub_crown", "Nation · " + me.name), "")
            << size.x << "x" << size.y;
        Push(W::Wind);
        EXPECT_EQ(rig.LayoutFaults("hub_wind", "Wind and sea"), "") << size.x << "x" << size.y;
    }
}

}  // namespace
}  // namespace Korvane::Hub
