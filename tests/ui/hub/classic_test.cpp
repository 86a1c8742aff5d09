// The classic windows, with the information pages switched off: where the tabs, Back, Close and
// the rows of the lists take a tap, and which window each leads to.
#include "ui/hub/classic.h"
#include "core/scope.h"
#include "engine/gui/drawn_texts.h"
#include "model/captain.h"
#include "model/career.h"
#include "model/ship.h"
#include "simulation/core/world_sim.h"
#include "stage/hub_windows.h"
#include "support/hub_screen.h"
#include "ui/game/view_state.h"
#include "ui/hub/hub.h"
#include "ui/hub/kit.h"

#include <gmock/gmock.h>

namespace Korvane::Hub {
namespace {

class ClassicWindows : public testing::Test, protected HubScreen {
protected:
    // Sets the root window by hand and draws one frame, so that a test can tap at once on text
    // already on the screen.
    ClassicWindows() {
        Open = true;
        Root(W::Fleet);
        engine.Frame();
    }
    ~ClassicWindows() override { CloseAll(); }

    // Members are initialised before the constructor's body, so the first frame is already drawn
    // in the classic style. The old value returns only after the destructor's CloseAll.
    const ScopedValue<bool> classic{InfoUi, false};

    // The middle of a tab's icon, above its name.
    Vec2 TabAt(std::string_view name) {
        engine.Frame();
        std::optional<DrawnText> label;
        // The same word may also stand in a window's header or list, so the lowest match is taken
        // as the tab's name. The frame drawn first keeps the positions current.
        for (const DrawnText& text : Gui::DrawnTexts())
            if (text.text == name && (!label || text.area.y > label->area.y)) label = text;
        EXPECT_TRUE(label) << name;
        return label ? Vec2(label->area.Center().x, label->area.y - 24 * Un()) : Vec2(0);
    }

    // The window's top left corner, from its trail of pages.
    Rect Window() {
        // Holds only for a screen 1280 wide. With a unit of 1 the column is min(1264, 780) = 780
        // wide and starts at (1280 - 780) / 2 = 250. The height stays 0, as callers use only the
        // corner and the right edge.
        const float u = Un();
        const float w = 1280;
        const float columnW = std::min(w - 2 * std::max(8 * u, 8 * u), 780 * u);
        return {(w - columnW) / 2, 40 * u, columnW, 0};
    }
};

TEST_F(ClassicWindows, ATabRootsItsWindowAndTheActiveTabClosesOrReturnsToItsRoot) {
    engine.Tap(TabAt("Quests"));
    EXPECT_THAT(Kinds(), testing::ElementsAre(W::Quests));
    EXPECT_TRUE(Shows("No tasks. The tavern, the guilds and the palace give them."));

    engine.Tap(TabAt("Fleet"));
    // With a ship above the root, the next tap on the active tab only drops back to Fleet; a
    // second tap, now at the root, closes the Hub.
    Push(W::Ship, "f1");
    engine.Tap(TabAt("Fleet"));
    EXPECT_THAT(Kinds(), testing::ElementsAre(W::Fleet));
    EXPECT_TRUE(Open);
    engine.Tap(TabAt("Fleet"));
    EXPECT_FALSE(Open);
}

TEST_F(ClassicWindows, ARowLeadsToItsShipAndThePortraitBesideItToItsCaptain) {
    const Captain& me = GameUI::Me();
    ASSERT_GE(me.ships.size(), 2u);
    const std::string escort = me.ships[1]->name;
    ASSERT_TRUE(engine.Tap(escort));
    EXPECT_THAT(Kinds(), testing::ElementsAre(W::Fleet, W::Ship));
    EXPECT_EQ(hub.stack.back().id, "f1");
    EXPECT_TRUE(Shows("Fleet  >  Ship " + escort));

    // Back, in the window's header, and the escort's captain from his portrait.
    const float u = Un();
    const Rect window = Window();
    engine.Tap(Vec2(window.x + 24 * u, window.y + 22 * u));
    EXPECT_THAT(Kinds(), testing::ElementsAre(W::Fleet));
    engine.Frame();
    const auto tier = Gui::FindText(escort);
    ASSERT_TRUE(tier);
    // The portrait has no text to tap, so its middle is reckoned from the window's right edge and
    // the top of the escort's name. With a unit of 1 that is 1030 - 35 = 995 across.
    engine.Tap(Vec2(window.Right() - 6 * u - 29 * u, tier->area.y + 27 * u));
    EXPECT_THAT(Kinds(), testing::ElementsAre(W::Fleet, W::Cap));
    EXPECT_EQ(hub.stack.back().id, "c0");
    EXPECT_TRUE(Shows("Skills"));

    // Close, on the header's right.
    engine.Tap(Vec2(window.Right() - 24 * u, window.y + 22 * u));
    EXPECT_FALSE(Open);
}

TEST_F(ClassicWindows, TheShipWindowLeadsToItsCaptainAndTheHold) {
    Push(W::Ship, "f0");
    engine.Frame();
    ASSERT_TRUE(engine.Tap("Captain: " + GameUI::Me().name));
    EXPECT_EQ(hub.stack.back().w, W::Cap);
    // The flagship's captain is the player himself, whose id is "p" and not a "c" with a number.
    EXPECT_EQ(hub.stack.back().id, "p");
    Pop();
    engine.Frame();
    ASSERT_TRUE(engine.Tap("Cargo of the fleet: "));
    EXPECT_EQ(hub.stack.back().w, W::Cargo);
    engine.Frame();
    EXPECT_TRUE(Shows("Hold "));

    // An id past the end of the fleet must give a message in the window.
    Push(W::Ship, "f9");
    engine.Frame();
    EXPECT_TRUE(Shows("No such ship."));
}

TEST_F(ClassicWindows, TheCaptainWindowNamesHisNobleRankAndTitle) {
    Captain& me = GameUI::Me();
    // The loop below writes these two fields directly; the scoped values put the player's own rank
    // and title back afterwards.
    const ScopedValue<int> noble(me.noble, 0);
    const ScopedValue<Title> title(me.title, Title::None);
    struct Case {
        int noble;
        Title title;
    };
    for (const Case c : {Case{0, Title::None}, Case{4, Title::Baron}, Case{12, Title::None}}) {
        me.noble = c.noble;
        me.title = c.title;
        Root(W::Char);
        engine.Frame();
        // The leading line break ties the match to the start of a line, so the rank must open a
        // line of its own.
        std::string rank = "\nRank: " + Career::NobleName(c.noble);
        if (c.title != Title::None) rank += " · " + Career::TitleName(c.title);
        EXPECT_TRUE(Shows(rank)) << rank;
    }
}

TEST_F(ClassicWindows, MoreLeadsToTheNationsAndTheWind) {
    engine.Tap(TabAt("More"));
    ASSERT_TRUE(engine.Tap("Wind and sea"));
    EXPECT_THAT(Kinds(), testing::ElementsAre(W::More, W::Wind));
    engine.Frame();
    EXPECT_TRUE(Shows("Sea: "));
    Pop();
    engine.Frame();
    ASSERT_TRUE(engine.Tap("Nations and the Crown"));
    EXPECT_THAT(Kinds(), testing::ElementsAre(W::More, W::Crown));
}

TEST_F(ClassicWindows, WithoutTheStackTheCaravanWindowStandsInForItsCard) {
    // Overrides the fixture's setting for this case alone. It is undone first, before the
    // fixture's own scoped value goes.
    const ScopedValue<bool> pages(InfoUi, true);
    const ScopedValue<bool> flat(NavStackV2, false);
    OpenMenuNow();
    Push(W::Caravan, "77");
    engine.Frame();
    EXPECT_TRUE(Shows("No such caravan."));

    // The page knows a caravan by its place in the list; the manager, by the caravan's own id.
    auto caravan = std::make_shared<Captain>();
    caravan->id = "car_lisbon_1";
    caravan->name = "Lisbon traders";
    caravan->carLabel = "Wool run";  // the header's title; the window names the caravan itself
    caravan->owner = GameUI::Sim().Player;
    caravan->homePort = "lisbon";
    GameUI::Sim().Captains.push_back(caravan);
    // Takes off the last captain, so nothing else may be appended to the list before the case
    // ends.
    const AtScopeExit remove([] { GameUI::Sim().Captains.pop_back(); });
    std::optional<std::string> managed;
    OpenCaravanMgr.Connect([&](std::string_view id, Back) { managed = std::string(id); });
    // The handler writes to the local "managed" by reference. This guard is declared after that
    // variable and so runs before it is destroyed.
    const AtScopeExit disconnect([] { OpenCaravanMgr.Disconnect(); });
    Pop();
    Push(W::Caravan, "0");
    engine.Frame();
    EXPECT_TRUE(Shows("Lisbon traders · 0 ship(s)."));
    ASSERT_TRUE(engine.Tap("Manage this caravan"));
    EXPECT_EQ(managed, "car_lisbon_1");
}

}  // namespace
}  // namespace Korvane::Hub
