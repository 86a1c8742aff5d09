// The overview mock-up: its navigation, its timers, and its flows played through real taps.
#include "legacy/prototypes/ui_proto.h"

#include "engine/gui/drawn_texts.h"
#include "engine/scene/scene_object.h"
#include "map/fleets/fleet_labels.h"
#include "support/offscreen_engine.h"
#include "ui/game/screen.h"
#include "ui/hub/icons.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace Korvane::UiProto {
namespace {

using testing::ElementsAre;

// Tests act on the mock-up in two ways: through taps on what is drawn, and by direct calls. After
// a direct call a frame has to run before the new page's texts can be found or tapped.
class MockupTest : public testing::Test {
protected:
    // The first frame draws the opening page; without it there would be no text to tap.
    MockupTest() { engine.Frame(); }

    // The whole step is taken in one frame, so everything that falls due within it is handled
    // together.
    void Pass(double seconds) {
        clock.Advance(seconds);
        engine.Frame();
    }
    bool Shows(std::string_view text) { return Gui::FindText(text).has_value(); }
    // A failed assertion leaves only this helper, not the test that called it, so the text is
    // printed to show which tap went wrong.
    void Tap(std::string_view text) { ASSERT_TRUE(engine.Tap(text)) << text; }
    // A caption lies under its icon's touch box.
    void TapTab(std::string_view caption) {
        // The loop does not stop at a match, so the last text drawn with this caption wins over an
        // equal one drawn earlier on the page.
        std::optional<DrawnText> found;
        for (const DrawnText& text : Gui::DrawnTexts())
            if (text.text == caption) found = text;
        ASSERT_TRUE(found) << caption;
        engine.Tap({found->area.Center().x, found->area.y - 16});
    }
    // Bottom page first, and without the arguments: two captains' pages both read as Cap.
    std::vector<W> Pages() const {
        std::vector<W> pages;
        for (const Nv& frame : mock.stack)
            pages.push_back(frame.w);
        return pages;
    }
    // Far enough to bring the end of a page into view. It starts on a button, which stays still.
    void ScrollDown() { engine.Drag({640, 560}, {640, 160}); }
    void OpenSpiceRun() {
        TapTab("Caravans");
        Tap("Spice run");
    }

    OffscreenEngine engine;
    ManualClock clock;
    // Declared last because it is given the clock, and because the scene it is created in needs
    // the engine.
    Overview& mock = SceneObject::Create("UiProto").Add<Overview>(clock);
};

// Back never removes the last page, while Close empties the stack whatever its depth. On an empty
// stack Top gives a default entry and Back does nothing.
TEST_F(MockupTest, TheStackOpensBacksAndClosesAndTheBarKnowsItsTabs) {
    EXPECT_EQ(mock.Top(), (Nv{W::Char, std::nullopt}));
    mock.Back();
    EXPECT_THAT(Pages(), ElementsAre(W::Char));

    mock.Open(W::Ship, "s1");
    mock.Open(W::Cargo, "s1");
    mock.Back();
    EXPECT_EQ(mock.Top(), (Nv{W::Ship, "s1"}));
    mock.Close();
    EXPECT_EQ(mock.Top(), Nv{});
    mock.Back();
    EXPECT_TRUE(mock.stack.empty());

    // Only pages with a button in the bar have a tab; a ship's page and no page at all both give
    // -1.
    for (const auto& [page, tab] : {std::pair(W::Char, 0), std::pair(W::More, 4),
                                    std::pair(W::None, -1), std::pair(W::Ship, -1)}) {
        EXPECT_EQ(Overview::TabOf(page), tab);
    }
    mock.Toast("one");
    // Opening some other page keeps the unread count; going to the caravans clears it.
    mock.Root(W::Quests);
    EXPECT_EQ(mock.unread, 1);
    mock.Root(W::Caravans);
    EXPECT_EQ(mock.unread, 0);
}

TEST_F(MockupTest, TimesStandingsAndTheDemoFollowTheirTables) {
    // Seconds are rounded up, so 61.2 counts as 62 and a timer shows 0:00 only when it has run
    // out. Negative times are held at zero.
    for (const auto& [seconds, text] : {std::pair(-3.0f, "0:00"), std::pair(0.5f, "0:01"),
                                        std::pair(61.2f, "1:02"), std::pair(600.0f, "10:00")}) {
        EXPECT_EQ(Overview::Mmss(seconds), text);
    }
    // Durations do not grow in step with the argument: 800 is eight times 100 but takes only four
    // times as long. Without the fast demo the same 800 takes 480, fifteen times the 32.
    EXPECT_EQ(mock.Dur(100), 8);
    EXPECT_EQ(mock.Dur(800), 32);
    mock.demoFast = false;
    EXPECT_EQ(mock.Dur(800), 480);

    // An upper bound belongs to the tier below it: 80 is still tier 7 and 80.5 is tier 8.
    for (const auto& [standing, tier] :
         {std::pair(-76.0f, 0), std::pair(-75.5f, 1), std::pair(10.0f, 4), std::pair(80.0f, 7),
          std::pair(80.5f, 8)}) {
        EXPECT_EQ(Overview::TierIndex(standing), tier) << standing;
    }
    std::vector<std::string_view> tiers;
    for (const float standing : NationRep)
        tiers.push_back(Tiers[Overview::TierIndex(standing)]);
    EXPECT_THAT(
        tiers, ElementsAre("Friend", "Hated", "Neutral", "Wary", "Favoured", "Neutral", "Neutral"));

    // Read in the captains' listed order, since the wages follow it: each is 9 more than the last,
    // and 60 is taken off when that passes the top, so 94 + 9 = 103 becomes 43.
    std::vector<int> wages;
    for (const std::string& id : mock.capOrder)
        wages.push_back(mock.caps.at(id).wage);
    EXPECT_THAT(wages, ElementsAre(49, 58, 67, 76, 85, 94, 43, 52, 61, 70));
    for (const auto& [id, ship] : mock.ships) {
        EXPECT_GE(ship.hull, 0.7f) << id;
        EXPECT_LE(ship.hull, 0.7f + 7.0f / 30) << id;
    }
    // Half a coin goes to the even side: 2400.5 becomes 2400, but 2401.5 becomes 2402.
    EXPECT_EQ(Overview::SalePrice(4801), 2400);
    EXPECT_EQ(Overview::SalePrice(4803), 2402);
}

TEST_F(MockupTest, TheGameScreensStayOffWhileItRunsEvenWhenTheyComeLater) {
    struct Screen final : Component {};
    // The object's name is what marks it as a game screen, so any component on it will do.
    const auto place = [] {
        return &SceneObject::Create(std::string(GameUI::ObjectName)).Add<Screen>();
    };
    const Screen* first = place();
    Pass(0.1);
    EXPECT_FALSE(first->Enabled());
    EXPECT_FALSE(FleetLabels::On);
    const Screen* later = place();
    // Only half a second after the first screen was switched off. The next step makes it 1.1
    // seconds, and a new search is due.
    Pass(0.5);
    EXPECT_TRUE(later->Enabled());  // the scene is searched once a second
    Pass(0.6);
    EXPECT_FALSE(later->Enabled());
    // The flag is static and would stay off for the tests that follow.
    FleetLabels::On = true;
}

// The season turns once a real day from the first of November 2026, and before it too.
TEST_F(MockupTest, TheSeasonCountsTwelveDaysAroundEvenBeforeItsFirstDay) {
    mock.Root(W::Wind);
    engine.Frame();
    EXPECT_TRUE(Shows("Season: Nov  (changes once a real day)"));  // 758 days before
    // 758 is 63 times 12 and 2 more, so 758 days before wraps to 10, which is Nov when Jan is 0.
    // Two days later the count is 0 again.
    Pass(2 * 86400);
    EXPECT_TRUE(Shows("Season: Jan  (changes once a real day)"));
}

// The mock-up paints its icons with the Hub's canvas.
TEST(MockupKit, IconsComposeOverWhatIsPaintedAndAreMaskedRound) {
    Hub::Cv cv(96, 2, true);
    cv.Paint(Hub::Box(0, 0, 0.5f, 1), {1, 0, 0, 1});
    cv.Paint(Hub::Box(0, 0, 1, 1), {0, 0, 1, 0.5f});
    // On the red half the two colours mix evenly and stay opaque. On the bare half the blue keeps
    // its full value and only its alpha is a half, so the colour is not multiplied by alpha.
    EXPECT_EQ(cv.At(10, 48), Color(0.5f, 0, 0.5f, 1));
    EXPECT_EQ(cv.At(80, 48), Color(0, 0, 1, 0.5f));
    Hub::Cv edge(96, 2, false);
    // The box ends in the middle of pixel 48.
    edge.Paint(Hub::Box(0, 0, 48.5f / 96, 1), {1, 1, 1, 1});
    EXPECT_FLOAT_EQ(edge.At(48, 0).a, 0.5f);  // two of its four samples lie in the box

    const Image masked = cv.Pixels();
    // The corner was painted opaque, so its zero alpha can only come from the mask.
    EXPECT_EQ(masked.At(0, 0).a, 0);
    EXPECT_EQ(masked.At(40, 48).a, 1);
    // Shapes too small to have an area must still answer: a lone number makes no point and holds
    // nothing.
    EXPECT_FALSE(Hub::Poly({0.5f})(0.5f, 0.5f));
    // A line without length acts as a dot: (0.55, 0.55) is 0.071 from its centre and inside, (0.6,
    // 0.6) is 0.141 away and outside.
    EXPECT_TRUE(Hub::Line(0.5f, 0.5f, 0.5f, 0.5f, 0.1f)(0.55f, 0.55f));
    EXPECT_FALSE(Hub::Line(0.5f, 0.5f, 0.5f, 0.5f, 0.1f)(0.6f, 0.6f));
}

TEST(MockupKit, TheColourFixTurnsFillsToLinearOnlyWhenOn) {
    // The mode is global, so the test forces it on, then off, and leaves it at neither of the two.
    fixMode = 1;
    EXPECT_NEAR(Fix({0.5f, 1, 0, 0.3f}).r, 0.214f, 0.001f);
    EXPECT_EQ(Fix({0.5f, 1, 0, 0.3f}).a, 0.3f);
    fixMode = 0;
    EXPECT_EQ(Fix({0.5f, 1, 0, 0.3f}), Color(0.5f, 1, 0, 0.3f));
    fixMode = -1;
}

TEST_F(MockupTest, TheBarHighlightsClosesAndBadgesAndTheCaptionsCanGo) {
    EXPECT_TRUE(mock.FleetAlert());  // Santa Clara has a day and a half of food
    // The captain's page is the one open at the start, and a tap on the tab of the open page
    // closes it.
    TapTab("Captain");
    EXPECT_TRUE(mock.stack.empty());
    EXPECT_TRUE(Shows("Tap an icon below"));
    TapTab("Fleet");
    EXPECT_THAT(Pages(), ElementsAre(W::Fleet));
    EXPECT_TRUE(Shows("FLAGSHIP"));
    EXPECT_FALSE(Shows("Delfin"));  // in port, so only on the Ships sub-tab
    Tap("Ships");
    // Text beyond the end of the list's view does not count as shown, so the row is found only
    // after scrolling.
    EXPECT_FALSE(Shows("Delfin  (sloop)"));
    ScrollDown();
    EXPECT_TRUE(Shows("Delfin  (sloop)"));

    TapTab("More");
    Tap("Settings");
    Tap("Icon captions under the round icons");
    EXPECT_FALSE(mock.captions);
    // TapTab finds its icon by the caption, so it cannot be used from here on.
    EXPECT_FALSE(Shows("Quests"));
}

TEST_F(MockupTest, ADragScrollsTheListAndFiresNothing) {
    TapTab("Fleet");
    Tap("Ships");
    const std::optional<DrawnText> row = Gui::FindText("Santa Clara  (caravel)");
    ASSERT_TRUE(row);
    const Vec2 from = row->area.Center();
    // The drag starts on the row itself, where a tap would have opened the ship's page.
    engine.Drag(from, from - Vec2(0, 120));
    EXPECT_THAT(Pages(), ElementsAre(W::Fleet));
    const std::optional<DrawnText> moved = Gui::FindText("Santa Clara  (caravel)");
    ASSERT_TRUE(moved);
    EXPECT_LT(moved->area.y, row->area.y - 90);

    // A card cut by the list's top edge: its visible part takes taps, the part above does not.
    engine.Tap({moved->area.Center().x, moved->area.y - 30});
    EXPECT_THAT(Pages(), ElementsAre(W::Fleet));
}

TEST_F(MockupTest, ACaptainChangeIsPaidArrivesAndSendsTheOldCaptainHome) {
    OpenSpiceRun();
    Tap("Change a captain");
    Tap("Aurora | captain Zavi Zarozer");
    Tap("Ravid Zoduro");
    Tap("Confirm - pay 96 gold");
    EXPECT_EQ(mock.gold, 5765 - 96);
    // Confirming removes all the pages of the flow and leaves the caravan from which it began.
    EXPECT_THAT(Pages(), ElementsAre(W::Caravans, W::Caravan));
    EXPECT_TRUE(Shows("Watch change: new captain arrives in 0:32"));
    EXPECT_EQ(mock.caps.at("c8").status, "relieve");

    // The ship under change cannot be chosen again.
    Tap("Change a captain");
    EXPECT_TRUE(Shows("Aurora | captain Zavi Zarozer  (change already in progress)"));
    Tap("Aurora | captain Zavi Zarozer");
    EXPECT_THAT(Pages(), ElementsAre(W::Caravans, W::Caravan, W::FlowShip));
    Pass(5);  // the toast lies over the window's header until then
    Tap("<");

    // With the five seconds above this makes the full 32 of the journey.
    Pass(27);
    EXPECT_EQ(mock.ships.at("s5").cap, "c8");
    EXPECT_EQ(mock.caps.at("c8").status, "ship");
    EXPECT_EQ(mock.caps.at("c5").status, "home");
    EXPECT_EQ(mock.toast,
              "Captain Ravid Zoduro took command of Aurora. Zavi Zarozer is heading home.");
    // The way home ends between 19.1 and 19.3 seconds; three fifths of the 32 would be 19.2.
    Pass(19.1);
    EXPECT_EQ(mock.caps.at("c5").status, "home");
    Pass(0.2);
    EXPECT_EQ(mock.caps.at("c5").status, "port");
    EXPECT_EQ(mock.unread, 3);  // the payment, the arrival and the return
}

TEST_F(MockupTest, AReplacementCostsByWhatBecomesOfTheOldShip) {
    OpenSpiceRun();
    Tap("Replace a ship");
    Tap("Leao | captain Vededo Zedid");
    Tap("Albatros (galleass)");
    EXPECT_TRUE(Shows("[x] The old captain (Vededo Zedid) moves over"));
    ScrollDown();
    EXPECT_THAT(Pages(),
                ElementsAre(W::Caravans, W::Caravan, W::FlowShip, W::PickShip, W::Confirm));
    EXPECT_TRUE(Shows("Total freight: 240 gold"));
    // Selling the old ship saves its voyage home, 80 of the 240. The 4500 is not taken off the
    // freight but paid on arrival.
    Tap("Sell on arrival of the new one (+4500 gold)");
    EXPECT_TRUE(Shows("Total freight: 160 gold"));
    Tap("Confirm - pay 160 gold");
    EXPECT_EQ(mock.ships.at("s8").where, "joining");
    mock.gold = 0;  // what is spent meanwhile does not change the price agreed

    Pass(32);
    // The purse was emptied after the payment, so this is the sale alone.
    EXPECT_EQ(mock.gold, 4500);
    EXPECT_FALSE(mock.ships.contains("s6"));
    // The new ship has joined the caravan and the old one is gone from it as well as from the
    // ships.
    EXPECT_THAT(mock.FindCar("car1")->ships, ElementsAre("s5", "s8"));
    EXPECT_EQ(mock.ships.at("s8").cap, "c6");
    EXPECT_EQ(mock.caps.at("c6").status, "ship");
    EXPECT_TRUE(mock.xfers.empty());  // the captain moved over: nobody goes home
}

TEST_F(MockupTest, AReplacementWithANewCaptainSendsTheOldShipAndCaptainHome) {
    OpenSpiceRun();
    Tap("Replace a ship");
    Tap("Leao | captain Vededo Zedid");
    Tap("Delfin (sloop)");
    Tap("Send Rodiri Dozedir (old captain goes home)");
    ScrollDown();
    Tap("Confirm - pay 240 gold");
    EXPECT_EQ(mock.gold, 5765 - 240);
    // He is taken as soon as the price is paid, though he gets his ship only on arrival.
    EXPECT_EQ(mock.caps.at("c10").status, "relieve");

    Pass(32);
    EXPECT_EQ(mock.ships.at("s7").cap, "c10");
    EXPECT_EQ(mock.ships.at("s6").where, "home");
    EXPECT_EQ(mock.caps.at("c6").status, "home");
    EXPECT_EQ(mock.toast, "Ship replaced: Delfin joined Spice run; Leao is sailing home.");
    // Ship and captain travel home together and reach port at the same moment.
    Pass(19.2);
    EXPECT_EQ(mock.ships.at("s6").where, "port");
    EXPECT_EQ(mock.caps.at("c6").status, "port");
    EXPECT_TRUE(mock.xfers.empty());
}

TEST_F(MockupTest, CancelAndAShortPurseChangeNothing) {
    OpenSpiceRun();
    Tap("Change a captain");
    Tap("Leao | captain Vededo Zedid");
    Tap("Vavad Zurezev");
    Tap("Cancel");
    // Cancel leaves the whole flow, not just its last page.
    EXPECT_THAT(Pages(), ElementsAre(W::Caravans, W::Caravan));
    EXPECT_EQ(mock.gold, 5765);

    // One coin short of the price, so the refusal is tested at its very edge.
    mock.gold = 95;
    Tap("Change a captain");
    Tap("Leao | captain Vededo Zedid");
    Tap("Vavad Zurezev");
    Tap("Confirm - pay 96 gold");
    EXPECT_EQ(mock.gold, 95);
    EXPECT_TRUE(mock.xfers.empty());
}

TEST_F(MockupTest, AFreeShipSellsForHalfAndOthersCannotBeSold) {
    TapTab("Fleet");
    Tap("Ships");
    Tap("Fortuna  (caravel)");
    EXPECT_FALSE(Shows("Sell ship"));
    Tap("<");
    ScrollDown();
    Tap("Delfin  (sloop)");
    Tap("Sell ship (captain stays) - 750 gold");
    EXPECT_EQ(mock.gold, 5765 + 750);
    EXPECT_FALSE(mock.ships.contains("s7"));
    // The ships are kept twice, in a map and in a list that gives their order, and a sale has to
    // clear both. The sold ship's page closes too.
    EXPECT_EQ(std::ranges::count(mock.shipOrder, "s7"), 0);
    EXPECT_THAT(Pages(), ElementsAre(W::Fleet));
}

TEST_F(MockupTest, CaptainsRestAreDismissedAndAssigned) {
    mock.Open(W::Cap, "player");
    engine.Frame();
    EXPECT_TRUE(Shows("Wage: none"));
    EXPECT_FALSE(Shows("Dismiss captain"));

    // Starts the stack afresh, so the player's page does not lie under those opened next.
    mock.Root(W::Fleet);
    mock.Open(W::Cap, "c2");
    engine.Frame();
    // The refusal is itself the button's text, and tapping it changes nothing.
    Tap("Cannot dismiss: first take him off the ship");
    EXPECT_TRUE(mock.caps.contains("c2"));

    mock.Open(W::Cap, "c8");
    engine.Frame();
    Tap("Send to the estate (rest)");
    EXPECT_EQ(mock.toast, "Ravid Zoduro went to the estate.");
    Tap("Call back to port");
    EXPECT_EQ(mock.caps.at("c8").status, "port");
    ScrollDown();
    Tap("Dismiss captain");
    EXPECT_FALSE(mock.caps.contains("c8"));
    // The page left is that of c2, which lay under the dismissed captain's.
    EXPECT_THAT(Pages(), ElementsAre(W::Fleet, W::Cap));

    mock.Open(W::Cap, "c10");
    engine.Frame();
    Tap("Assign to a ship in port");
    Tap("Delfin (sloop)");
    // Assigning replaces the whole stack, which held the fleet and two captains below the picker,
    // with a single page. With nothing to go back to there is no "<".
    EXPECT_THAT(Pages(), ElementsAre(W::Cap));
    EXPECT_EQ(mock.ships.at("s7").cap, "c10");
    EXPECT_FALSE(Shows("<"));
    TapTab("Quests");
    EXPECT_THAT(Pages(), ElementsAre(W::Quests));
}

}  // namespace
}  // namespace Korvane::UiProto
