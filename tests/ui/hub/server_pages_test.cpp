// The pages that show what the server keeps: the journal and who buys and sells a good. The lines
// are put into the facade as its readers would leave them.
#include "core/format.h"
#include "core/scope.h"
#include "engine/gui/drawn_texts.h"
#include "model/captain.h"
#include "model/loadout.h"
#include "model/quest_records.h"
#include "model/quest_text.h"
#include "model/ship.h"
#include "model/storm.h"
#include "model/weather_net.h"
#include "navigation/seat.h"
#include "online/diplomacy.h"
#include "online/journal.h"
#include "online/remote.h"
#include "online/trade_intel.h"
#include "simulation/core/world_sim.h"
#include "support/hub_screen.h"
#include "ui/game/view_state.h"
#include "ui/hub/hub.h"
#include "ui/hub/kit.h"
#include "ui/hub/lookups.h"
#include "ui/hub/pages.h"

#include <gmock/gmock.h>

namespace Korvane::Hub {
namespace {

// Puts the tests on a hub screen with the server facade switched on but no link behind it. A page
// that asks for data gets nothing back, so each test writes the answer into Remote::journal or
// Remote::intel itself and draws another frame to see it. That state is global and outlives a
// test, so it is emptied both before and after.
class ServerPages : public testing::Test, protected HubScreen {
protected:
    ServerPages() {
        Remote::journal = {};
        Remote::intel = {};
        Remote::On = true;
    }
    // This body runs before the HubScreen base is destroyed, so the pages are closed while the
    // screen they belong to still exists.
    ~ServerPages() override {
        CloseAll();
        Remote::On = wasOnline;
        Remote::journal = {};
        Remote::intel = {};
    }

    // Opens the menu, puts the page on top of it and draws one frame. That first frame matters:
    // the page makes its request in it, and Shows and Tap have nothing to work on before it. The
    // id picks the ship, job or entry for the pages that show a single one.
    void Show(W w, Id id = {}) {
        OpenMenuNow();
        Push(w, std::move(id));
        engine.Frame();
    }

    static Wire::JournalEntry Entry(int64_t id, std::string state, std::string label = "",
                                    std::string date = "") {
        return {.id = id,
                .title = "Entry " + std::to_string(id),
                .text = "Body",
                .state = std::move(state),
                .date = std::move(date),
                .label = std::move(label)};
    }

    // The page of the list shown, as the server would answer it.
    static void Reply(int total, std::vector<Wire::JournalEntry> entries) {
        const std::string_view kind = JrKinds[size_t(hub.jKind)];
        Remote::journal.page = {std::string(kind), hub.jDone ? "done" : "current", hub.jPage, total,
                                std::move(entries)};
    }

    // Turns the pages of cards until the text shows.
    bool ShowsOnSomePage(std::string_view text) {
        hub.iPage = 0;
        engine.Frame();
        for (int page = 0; page < 6 && !Shows(text); ++page) {
            ++hub.iPage;
            engine.Frame();
        }
        return Shows(text);
    }

    // Member initializers run before the constructor body, so this holds the value from before the
    // body sets Remote::On to true. Moving the read into the body after that line would lose it.
    const bool wasOnline = Remote::On;
};

// Twenty entries make one server page: a total of 20 draws no pager, while 21 gives "1/2". The
// server page (jPage) and the page of cards within it (iPage) are separate counters, and a change
// of filter must reset both.
TEST_F(ServerPages, TheJournalPagesOnlyPastTwentyEntriesAndAFilterStartsAtItsFirstPage) {
    Show(W::Journal);
    EXPECT_TRUE(Shows("Not connected."));  // no link here: the request could not go out
    // One entry is sent with a total of 20; the heading prints the total and not the number of
    // entries at hand.
    Reply(20, {Entry(1, "current")});
    engine.Frame();
    EXPECT_TRUE(Shows("Saved rumors · 20"));
    EXPECT_FALSE(Shows("1/1"));

    Reply(21, {Entry(1, "current")});
    engine.Frame();
    ASSERT_TRUE(Shows("1/2"));
    ASSERT_TRUE(engine.Tap(">"));
    engine.Frame();
    EXPECT_EQ(hub.jPage, 1);
    EXPECT_TRUE(Shows("Not connected."));  // page 2 is not the page that came

    // Set away from 0 on purpose, as jPage already is 1, so that the zeros checked after the tap
    // can only come from the filter's reset.
    hub.iPage = 3;
    ASSERT_TRUE(engine.Tap("Done"));
    engine.Frame();
    EXPECT_EQ(hub.jDone, 1);
    EXPECT_EQ(hub.jPage, 0);
    EXPECT_EQ(hub.iPage, 0);
    // The request is remembered as kind, state and page joined by bars; the page compares this
    // text to know what it has asked for.
    EXPECT_EQ(hub.jReq, "rumor|done|0");

    ASSERT_TRUE(engine.Tap("Commissions"));
    engine.Frame();
    // The answer is made only after the frame that follows the tap, since Reply copies the kind
    // the hub has by then.
    Reply(0, {});
    engine.Frame();
    EXPECT_TRUE(Shows("No commissions"));
}

// jReqT is the time of the last request and jDrawT the time the page was last drawn. A second
// frame straight after the first must leave jReqT alone; a gap in drawing counts as having been
// away and brings a new request.
TEST_F(ServerPages, TheJournalAsksAgainAfterASecondAwayButNotWhileItStaysOnScreen) {
    Show(W::Journal);
    const double firstAsk = hub.jReqT;
    ASSERT_FALSE(hub.jReq.empty());
    engine.Frame();
    EXPECT_EQ(hub.jReqT, firstAsk);
    Remote::journal.JrSeq = 1;  // as if the request had gone out and been answered
    hub.jDrawT -= 2;
    // Both times are moved back instead of waiting. Without a new request jReqT would stay at
    // exactly firstAsk - 30, so any greater value proves that it was set again, however little
    // time passed between the frames.
    hub.jReqT -= 30;
    engine.Frame();
    EXPECT_GT(hub.jReqT, firstAsk - 30);
}

// The three entries cover the optional parts of the state line. Entry 7 has a label and a date and
// shows both, the label with a capital first letter; entry 8 has neither; entry 9 has the date
// "-5", which is not a valid time and so leaves no trace in the line.
TEST_F(ServerPages, AnEntrySaysWhoItCameFromAndOnlyACurrentRumourCanBeMarkedDone) {
    Show(W::Journal);
    Reply(3, {Entry(7, "current", "tavern of lisboa", "1700000000"), Entry(8, "done"),
              Entry(9, "failed", "", "-5")});
    engine.Frame();
    EXPECT_TRUE(Shows("Current · Tavern of lisboa · " + JrDate("1700000000") + "\nBody"));
    EXPECT_TRUE(Shows("Done\nBody"));
    hub.iPage = 1;  // two cards to a page at this size
    engine.Frame();
    EXPECT_TRUE(Shows("Failed\nBody"));
    hub.iPage = 0;
    engine.Frame();

    ASSERT_TRUE(engine.Tap("Entry 7"));
    engine.Frame();
    EXPECT_TRUE(Shows("Journal · Entry 7"));
    EXPECT_TRUE(Shows("Entry 7\n\nBody\n\nState: Current\nFrom: Tavern of lisboa\nRecorded: " +
                      JrDate("1700000000")));
    // An entry without a port has no port line at all. Once one is set, the next frame puts it
    // between the origin and the date, which shows that the open card reads the entry anew from
    // the facade.
    Remote::journal.page.entries[0].port = "lisboa";
    engine.Frame();
    EXPECT_TRUE(Shows("Entry 7\n\nBody\n\nState: Current\nFrom: Tavern of lisboa\nPort: " +
                      PortName("lisboa") + "\nRecorded: " + JrDate("1700000000")));
    EXPECT_TRUE(Shows("Mark as done"));
    struct Case {
        std::string id;
        int kind;
        bool online;
        bool offered;
    };
    // The first row is the one case that offers the button: a current entry, kind 0, online. Every
    // other row breaks just one of these conditions, so a failure names the condition that is no
    // longer checked.
    for (const Case& c :
         {Case{"7", 0, true, true}, Case{"8", 0, true, false}, Case{"9", 0, true, false},
          Case{"7", 1, true, false}, Case{"7", 2, true, false}, Case{"7", 0, false, false}}) {
        CloseAll();
        hub.jKind = c.kind;
        Remote::On = c.online;
        Show(W::JrCard, c.id);
        EXPECT_EQ(Shows("Mark as done"), c.offered) << c.id << " kind " << c.kind;
    }
    // The last row left the facade offline; it goes back online so that the unknown id is the only
    // thing out of order here.
    Remote::On = true;
    hub.jKind = 0;
    Show(W::JrCard, "42");
    EXPECT_TRUE(Shows("No such entry."));
    EXPECT_EQ(JrTitle("42"), "Entry");
}

TEST_F(ServerPages, ADateIsShownOnlyForAPositiveCountOfSeconds) {
    // The text must be a number from end to end: "12x" starts with digits and is still refused.
    for (const char* none : {"", "0", "-1", "soon", "12x"}) {
        EXPECT_EQ(JrDate(none), "") << none;
    }
    const std::string date = JrDate("86400");
    ASSERT_EQ(date.size(), 12u);
    // 86400 seconds is one day after the start of 1970, so midnight on 2 January in UTC. The
    // pattern also takes 1 January because a zone west of UTC is still on the day before, and it
    // leaves the hour open for the same reason.
    EXPECT_THAT(date, testing::MatchesRegex("0[12] Jan [0-9][0-9]:[0-9][0-9]"));
}

TEST_F(ServerPages, OnlyAShipWhoseGunsTheServerDidNotSendShowsTheStandardSet) {
    Captain& me = GameUI::Me();
    ASSERT_GE(me.ships.size(), 2u);
    const Ship& sent = *me.ships[0];
    Ship& unsent = *me.ships[1];
    // The first ship gets a loadout equal to the default of its class. The guns are then the
    // standard ones in fact, and still the label must not appear: what counts is whether arm is
    // set and not what it holds.
    sent.arm = std::make_shared<Loadout>(Loadout::Default(sent.cls, Role::Warship));
    unsent.arm.reset();
    struct Case {
        std::string ship;
        bool standard;
    };
    // The cards may run onto a second page.
    const auto onSomePage = [&](const std::string& text) {
        for (int page = 0; page < 4; ++page) {
            hub.iPage = page;
            engine.Frame();
            if (Shows(text)) return true;
        }
        return false;
    };
    // The ids f0 and f1 stand for the first and second ship of the captain. Three pages show the
    // same fact in their own words, and all of them must agree for each ship.
    for (const Case& shown : {Case{"f0", false}, Case{"f1", true}}) {
        Show(W::GunsT, shown.ship);
        EXPECT_EQ(onSomePage("Standard set"), shown.standard) << shown.ship;
        Show(W::Guns, shown.ship);
        EXPECT_EQ(Shows("this is the standard set of the class"), shown.standard) << shown.ship;
        Show(W::Ship, shown.ship);
        EXPECT_EQ(onSomePage("(standard set)"), shown.standard) << shown.ship;
    }
}

TEST_F(ServerPages, WithoutJobsTheQuestsPageSaysWhereToGetThemAndACrownJobKeepsItsColours) {
    GameUI::Me().jobs.clear();
    Show(W::Quests);
    EXPECT_TRUE(Shows("No tasks"));
    EXPECT_TRUE(Shows("Discovery cards · " + std::to_string(GameUI::Me().cards.size())));

    auto job = std::make_shared<QJob>();
    job->id = "q1";
    job->title = "Escort the envoy";
    job->board = QBoard::Crown;
    job->star = true;
    GameUI::Me().jobs.push_back(job);
    // A failed ASSERT returns from the test at once, so the clearing hangs on the scope. Otherwise
    // the job would stay with the captain for the tests that follow.
    const AtScopeExit cleanup([] { GameUI::Me().jobs.clear(); });
    engine.Frame();
    EXPECT_FALSE(Shows("No tasks"));
    // The star adds " ★ x3" to the title in the list, so the tap has to name the whole text.
    ASSERT_TRUE(engine.Tap("Escort the envoy ★ x3"));
    engine.Frame();
    EXPECT_EQ(Top().w, W::Quest);
    EXPECT_EQ(JobOf(Top().id), job);
    EXPECT_FALSE(JobOf(std::nullopt));
    EXPECT_TRUE(Shows(JobText(*job)));
    // The local pointer still keeps the job object alive, so the message can only come from the
    // captain's list no longer having it. The card therefore may stay open after its job is gone
    // and must not count on finding it.
    GameUI::Me().jobs.clear();  // handed in while the card is open
    engine.Frame();
    EXPECT_TRUE(Shows("The task is over."));
}

// With step at 1, the step before it is ticked, step 1 has the arrow and the one after it a dot. A
// port the game does not know, "atlantis", is written as its bare id, and a step without a port
// shows its text alone. A cardCat of -1 is named as category 0.
TEST_F(ServerPages, AJobCardMarksItsStepsAndSaysItsRewards) {
    QJob job;
    job.kind = 30;
    job.cardRank = 2;
    job.cardCat = -1;
    job.fame = 15;
    job.star = true;
    job.deadline = -1;
    job.step = 1;
    job.steps = {{.kind = "port", .port = "lisboa", .text = "Load"},
                 {.kind = "port", .port = "atlantis", .text = "Sound the bay"},
                 {.kind = "sea", .text = "Come home"}};
    // The expected text is built from JobLine itself, so these checks fix where the line stands in
    // the card and not how it is worded.
    const std::string line = JobLine(job);
    EXPECT_EQ(JobText(job), line + "\n\n✓ " + PortName("lisboa") +
                                ": Load\n→ atlantis: Sound the bay\n· Come home\n\nReward: a "
                                "discovery card " +
                                QText::Rank(2) + " (" + QText::Cat(0) +
                                ") · explore fame +15\n\n★ The Crown has a special interest: "
                                "the additional reward is tripled.\n\nNo time limit, no penalty.");
    // A job with its own text opens with that text and JobLine moves below it. cardRank and fame
    // are still set here, yet no reward paragraph follows, and a deadline of 40 drops the closing
    // sentence about there being no time limit.
    job.text = "The bay is said to hide a wreck.";
    job.steps.clear();
    job.star = false;
    job.kind = 0;
    job.deadline = 40;
    EXPECT_EQ(JobText(job), job.text + "\n\n" + JobLine(job));
}

// ---- Who buys and sells ----

Wire::IntelEntry Port(std::string id, int lo, int hi, bool open = true, int trend = 0) {
    return {.port = std::move(id), .lo = lo, .hi = hi, .days = 2.5f, .trend = trend, .open = open};
}

TEST_F(ServerPages, FromTheMarketTheCardAsksForBuyersAndBackReturnsToTheMarket) {
    // Left on sellers beforehand, to show that opening the card from the market always goes back
    // to buyers.
    hub.intelMode = "sell";
    OpenIntelNow("fish");
    engine.Frame();
    EXPECT_EQ(Top().w, W::Intel);
    EXPECT_EQ(hub.intelMode, "buy");
    // The fixture emptied the answer and nothing has come from a server, so the good was written
    // while the card opened or drew its first frame. The tests here put in their own answer after
    // both steps, so that it is not overwritten.
    EXPECT_EQ(Remote::intel.answer.good, "fish");
    // Good, mode and region joined by bars. The last part is empty while the region is left on
    // automatic.
    EXPECT_EQ(hub.intelReq, "fish|buy|");
    BackPressed();
    EXPECT_FALSE(Open);
}

// The four ports cover the ways a price is written. Equal ends give one figure, "120g"; different
// ends give a band, "~80-95g"; zero gives a dash; -1 means the price is unknown for want of trade
// skill, and then the trend arrow is left out although the trend is 1.
TEST_F(ServerPages, APortRowShowsItsPriceBandAndOnlyAnOpenPortCanBeSailedTo) {
    OpenIntelNow("fish");
    engine.Frame();
    Remote::intel.IntelErr.clear();
    Remote::intel.answer = {.good = "fish",
                            .entries = {Port("lisboa", 120, 120, true, 1), Port("porto", 80, 95),
                                        Port("cadiz", 0, 0), Port("sevilla", -1, -1, true, 1)}};
    Remote::intel.answer.entries[2].open = false;
    engine.Frame();
    EXPECT_TRUE(Shows("120g ▲  ·  2.5d"));
    EXPECT_TRUE(Shows("~80-95g  ·  2.5d"));
    // Counts the exact word "Sail" among the texts drawn in the last frame, so it has to be called
    // again after each frame. The first page has two open ports; on the second only sevilla is
    // open, which leaves one.
    const auto sails = [] {
        return std::ranges::count_if(Gui::DrawnTexts(),
                                     [](const DrawnText& text) { return text.text == "Sail"; });
    };
    EXPECT_EQ(sails(), 2);
    ASSERT_TRUE(Shows("1/2"));  // two rows to a page at this size
    ASSERT_TRUE(engine.Tap(">"));
    engine.Frame();
    EXPECT_TRUE(Shows("—  ·  2.5d"));
    EXPECT_TRUE(Shows("? (low trade skill)  ·  2.5d"));
    EXPECT_TRUE(Shows("Closed: no entry"));
    EXPECT_EQ(sails(), 1);
}

TEST_F(ServerPages, HotTipsAreOfferedOnlyForBuyersOfKnownPortsAndCostGold) {
    OpenIntelNow("fish");
    engine.Frame();
    Remote::intel.answer = {.good = "fish", .tipCost = 500, .canTip = true};
    // One gold short of the price of 500. The offer stays visible with its cost; the check below
    // accepts either a tap that finds nothing to press or a tap after which no purchase has been
    // started.
    GameUI::Me().gold = 499;
    engine.Frame();
    EXPECT_TRUE(Shows("Buy hot tips (500g)"));
    EXPECT_FALSE(engine.Tap("Buy hot tips (500g)") && Remote::intel.IntelBuySeq != 0);

    ASSERT_TRUE(engine.Tap("Sellers"));
    engine.Frame();
    EXPECT_EQ(hub.intelReq, "fish|sell|");
    // The same answer as for the buyers but for its mode: tips are still allowed and priced, so
    // the missing button is due to the mode alone. With no entries, the card says that no known
    // port sells the good.
    Remote::intel.answer = {.good = "fish", .mode = "sell", .tipCost = 500, .canTip = true};
    Remote::intel.IntelErr.clear();
    engine.Frame();
    EXPECT_FALSE(Shows("Buy hot tips (500g)"));
    EXPECT_TRUE(Shows("No known port sells " + GoodName("fish") + " right now."));
}

TEST_F(ServerPages, TheRegionPickerHighlightsTheCurrentRegionEntryItselfWhenChosen) {
    OpenIntelNow("fish");
    engine.Frame();
    const std::string region = CurRegion();
    // An empty name would make the request below read the same as with the automatic region, and
    // the test would prove nothing.
    ASSERT_FALSE(region.empty());
    ASSERT_TRUE(engine.Tap("Region: Auto"));
    engine.Frame();
    ASSERT_TRUE(engine.Tap("Current region: " + region));
    engine.Frame();
    EXPECT_EQ(hub.intelRegion, region);
    // The region name alone cannot tell whether the player picked "current region" or that same
    // region from the list. This flag keeps the difference, and it is why the button reads
    // "Current" and not the name.
    EXPECT_TRUE(hub.intelRegCur);
    EXPECT_EQ(hub.intelReq, "fish|buy|" + region);
    EXPECT_TRUE(Shows("Region: Current"));
}

TEST_F(ServerPages, TheRegionPickerTurnsItsPagesWhereTheCardDoes) {
    // Finds the pager by its label, "1/" and some count, and gives the height of its middle, or -1
    // when no pager is drawn.
    const auto pagerMiddle = [] {
        const auto label = std::ranges::find_if(
            Gui::DrawnTexts(), [](const DrawnText& text) { return text.text.starts_with("1/"); });
        return label == Gui::DrawnTexts().end() ? -1.0f : label->area.Center().y;
    };
    OpenIntelNow("fish");
    engine.Frame();
    Remote::intel.IntelErr.clear();
    Remote::intel.answer = {.good = "fish",
                            .entries = {Port("lisboa", 1, 1), Port("porto", 1, 1),
                                        Port("cadiz", 1, 1), Port("sevilla", 1, 1)}};
    engine.Frame();
    const float onTheCard = pagerMiddle();
    // Rules out the -1 of a missing pager; otherwise two screens without any pager would count as
    // being in the same place.
    ASSERT_GT(onTheCard, 0);

    // A port known to the player brings its region into the picker. All are made known so that the
    // list grows long enough to need a pager.
    for (const PortData& port : GameUI::Sim().ports)
        GameUI::MySeat().View(port).known = true;
    ASSERT_TRUE(engine.Tap("Region: Auto"));
    engine.Frame();
    EXPECT_FLOAT_EQ(pagerMiddle(), onTheCard) << "a pager of every known region";
}

}  // namespace
}  // namespace Korvane::Hub

namespace Korvane::Hub {
namespace {

// Lays out the journal, a job, the weather and the buyers, each in landscape and in portrait, with
// data chosen to fill the pages. LayoutFaults gives back a text of what it found, so an empty
// string is the good result, and the size is printed because both passes share the same lines.
TEST(ServerPagePictures, TheJournalAndTheBuyersFitBothShapesOfScreen) {
    for (const Vec2i& size : {Vec2i(1280, 720), Vec2i(720, 1280)}) {
        HubScreen rig(size.x, size.y);
        const bool wasOnline = std::exchange(Remote::On, true);
        // Declared after the screen, so it runs before the screen is destroyed, and the pages
        // close while it still exists.
        const AtScopeExit restore([wasOnline] {
            CloseAll();
            Remote::On = wasOnline;
            Remote::journal = {};
            Remote::intel = {};
        });
        const std::string title = "Journal · " + GameUI::Me().name;

        OpenSecNow(SecJournal, -1, false);
        rig.engine.Frame();
        // A total of 23 is past one server page of twenty, so the pager takes part in the layout
        // as well.
        Remote::journal.page = {"rumor", "current", 0, 23, {}};
        for (int64_t id = 1; id <= 3; ++id) {
            Remote::journal.page.entries.push_back(
                {.id = id,
                 .title = "A rumour in Lisbon",
                 .text = "A merchant seeks a carrier: 22 units of amber to Madrid, 5864 gold.",
                 .state = id == 2 ? "done" : "current",
                 .date = "1766000000",
                 .label = "tavern"});
        }
        EXPECT_EQ(rig.LayoutFaults("hub_journal", title), "") << size.x << "x" << size.y;

        auto job = std::make_shared<QJob>();
        job->id = "q1";
        job->title = "Sound the bay of Cadiz";
        job->board = QBoard::GuildExplore;
        job->text = "The explorers want the bay sounded before the autumn gales.";
        job->steps = {{.port = "lisboa", .text = "Take on a pilot"},
                      {.port = "cadiz", .text = "Sound the bay"}};
        GameUI::Me().jobs = {job};
        OpenSecNow(SecQuests, -1, false);
        Push(W::Quest, "q1");
        EXPECT_EQ(rig.LayoutFaults("hub_quest", "Explorers' Guild · " + job->title), "")
            << size.x << "x" << size.y;
        // The scope exit above does not cover the jobs or the weather; each is emptied right after
        // its own check, so the next pages and the second pass start without them.
        GameUI::Me().jobs.clear();

        WeatherNet::HaveWl = true;
        WeatherNet::Storms = {{.type = 3, .x = 12000, .y = 4000, .R = 200, .vx = 1}};
        OpenSecNow(SecWeather, -1, false);
        EXPECT_EQ(rig.LayoutFaults("hub_weather", "Weather · " + GameUI::Me().name), "")
            << size.x << "x" << size.y;
        WeatherNet::HaveWl = false;
        WeatherNet::Storms.clear();

        OpenIntelNow("fish");
        rig.engine.Frame();
        Remote::intel.IntelErr.clear();
        Remote::intel.answer = {.good = "fish", .tipCost = 500, .canTip = true};
        // cadiz is closed and porto comes from a tip, so the layout is checked with these special
        // rows next to plain ones.
        for (const char* port : {"porto", "sevilla", "cadiz", "bordeaux"}) {
            Remote::intel.answer.entries.push_back({.port = port,
                                                    .lo = 14,
                                                    .hi = 19,
                                                    .profit = 120,
                                                    .days = 3.5f,
                                                    .trend = 1,
                                                    .age = 2,
                                                    .open = port != std::string("cadiz"),
                                                    .tip = port == std::string("porto")});
        }
        EXPECT_EQ(rig.LayoutFaults("hub_intel", GoodName("fish") + ": Buyers & Sellers"), "")
            << size.x << "x" << size.y;
    }
}

}  // namespace
}  // namespace Korvane::Hub

namespace Korvane::Hub {
namespace {

Wire::DiploPair Pair(std::string a, std::string b, Wire::DiploState state, int rel, int warDays = 0,
                     std::string reason = "") {
    return {std::move(a), std::move(b), state, rel, warDays, std::move(reason)};
}

// Only a positive relation gets a sign of its own; zero stays bare. A code is the first three
// letters in capitals, or the whole name if it is shorter. The ally pair carries 9 war days that
// must not be printed, since the day count belongs to wars only, and an empty reason adds no
// second line.
TEST(DiplomacyWords, RelationsCodesAndReports) {
    EXPECT_EQ(DipRel(0), "0");
    EXPECT_EQ(DipRel(7), "+7");
    EXPECT_EQ(DipRel(-5), "-5");
    EXPECT_EQ(DipCode("ottoman"), "OTT");
    EXPECT_EQ(DipCode("danish"), "DAN");
    EXPECT_EQ(DipCode("ab"), "AB");
    EXPECT_EQ(DipInfo(nullptr), "No reports yet.");
    const auto war = Pair("english", "french", Wire::DiploState::War, -60, 12, "Channel raids");
    EXPECT_EQ(DipInfo(&war), "Relations -60 · war day 12\nChannel raids");
    const auto ally = Pair("english", "portuguese", Wire::DiploState::Ally, 40, 9);
    EXPECT_EQ(DipInfo(&ally), "Relations +40");
}

// Adds a set of relations to the server pages. England and France are at war twice, the second
// time with the names swapped and other numbers, to show how each view treats a pair that is told
// again.
class Diplomacy : public ServerPages {
protected:
    Diplomacy() {
        using S = Wire::DiploState;
        Remote::DiploPairs = {Pair("english", "french", S::War, -60, 12),
                              Pair("spanish", "ottoman", S::War, -70, 40),
                              Pair("french", "english", S::War, -50, 99),  // told twice
                              Pair("swedish", "italian", S::War, -20, 3),
                              Pair("spanish", "portuguese", S::Hostile, -10),
                              Pair("french", "italian", S::Hostile, -40),
                              Pair("portuguese", "english", S::Ally, 55)};
        Remote::DiploEvents = {"Spain declares war on the Ottomans."};
    }
    // The base fixture empties the journal and the intel but not the relations, so they are
    // cleared here.
    ~Diplomacy() override {
        Remote::DiploPairs.clear();
        Remote::DiploEvents.clear();
    }
};

TEST_F(Diplomacy, MyNationShowsTheOthersAndACardListsEveryPairOfTheNation) {
    GameUI::Me().culture = "portuguese";
    Show(W::Diplo);
    EXPECT_TRUE(Shows("Your nation: " + NationLabel("portuguese")));
    ASSERT_TRUE(Shows(NationLabel("english")));
    EXPECT_TRUE(Shows("Relations +55"));
    // No name runs into its badge, not even the longest.
    EXPECT_EQ(LayoutFaults("hub_diplomacy_mine", "Diplomacy · " + GameUI::Me().name), "");

    ASSERT_TRUE(engine.Tap(NationLabel("english")));
    engine.Frame();
    EXPECT_EQ(Top().w, W::DipNat);
    EXPECT_TRUE(Shows("to your nation, +55"));
    hub.scroll["dipnat"] = 1e4f;  // to the end of the card
    engine.Frame();
    // The card of a nation lists both tellings of the war, each with its own day count, while the
    // portrait list keeps only one of them.
    EXPECT_TRUE(Shows(NationLabel("french") + " (12 d), " + NationLabel("french") + " (99 d)"));
    EXPECT_TRUE(Shows(NationLabel("portuguese")));  // its ally
    EXPECT_TRUE(Shows("None"));                     // hostile to no one
    // Hostilities have their heading even with "None" under it, but truces are left out altogether
    // when there are none.
    EXPECT_FALSE(Shows("Truce with"));
}

TEST_F(Diplomacy, GlobalIsAMatrixOnAWideScreenWhoseCellShowsThePair) {
    hub.dipMode = 1;
    Show(W::Diplo);
    EXPECT_TRUE(Shows("Tap a cell to see the relations of a pair of nations."));
    EXPECT_TRUE(Shows("OTT"));
    EXPECT_FALSE(Shows("Active Wars"));
    // The server told this pair as spanish and ottoman. Choosing it the other way round must find
    // the same relation, with the title following the order of the choice.
    hub.dipA = 5;  // ottoman, against
    hub.dipB = 2;  // spanish
    engine.Frame();
    EXPECT_TRUE(Shows(NationLabel("ottoman") + " - " + NationLabel("spanish")));
    EXPECT_TRUE(Shows("Relations -70 · war day 40"));
    EXPECT_EQ(LayoutFaults("hub_diplomacy_matrix", "Diplomacy · " + GameUI::Me().name), "");
}

// Wars are sorted by days, 40 before 12 before 3, and hostilities from the lowest relation up, -40
// before -10. The first telling of a pair stands: if the repeated one with 99 days were kept, it
// would lead the list.
TEST(DiplomacyPortrait, ListsEachPairOnceWithTheLongestWarAndTheWorstHostilityFirst) {
    HubScreen rig(720, 1280);
    const bool wasOnline = std::exchange(Remote::On, true);
    using S = Wire::DiploState;
    Remote::DiploPairs = {
        Pair("english", "french", S::War, -60, 12),     Pair("spanish", "ottoman", S::War, -70, 40),
        Pair("french", "english", S::War, -50, 99),     Pair("swedish", "italian", S::War, -20, 3),
        Pair("spanish", "portuguese", S::Hostile, -10), Pair("french", "italian", S::Hostile, -40)};
    const AtScopeExit restore([wasOnline] {
        CloseAll();
        Remote::On = wasOnline;
        Remote::DiploPairs.clear();
    });
    hub.dipMode = 1;
    OpenMenuNow();
    Push(W::Diplo);
    rig.engine.Frame();
    // The top edge of a text on the screen; the smaller value is higher up, so EXPECT_LT reads as
    // "comes before".
    const auto y = [](std::string_view text) {
        const auto found = Gui::FindText(text);
        return found ? found->area.y : -1.0f;
    };
    EXPECT_TRUE(rig.Shows("Active Wars"));
    EXPECT_FALSE(rig.Shows("Relations -50 · war day 99"));  // the pair told again
    EXPECT_LT(y("Relations -70 · war day 40"), y("Relations -60 · war day 12"));
    EXPECT_LT(y("Relations -60 · war day 12"), y("Relations -20 · war day 3"));
    EXPECT_LT(y("Relations -40"), y("Relations -10"));
    EXPECT_EQ(rig.LayoutFaults("hub_diplomacy", "Diplomacy · " + GameUI::Me().name), "");

    // A world at peace: the line that says so takes two lines here, and the events stay clear.
    Remote::DiploPairs = {Pair("english", "french", S::Neutral, 5)};
    rig.engine.Frame();
    EXPECT_TRUE(rig.Shows("No wars, alliances or hostilities right now."));
    EXPECT_EQ(rig.LayoutFaults("hub_diplomacy_peace", "Diplomacy · " + GameUI::Me().name), "");
}

}  // namespace
}  // namespace Korvane::Hub

namespace Korvane::Hub {
namespace {

TEST(StormCards, DistanceBearingAndTitleOfAStorm) {
    // Taken straight, the storm lies 38000 to the west. The world closes on itself, so the shorter
    // way leads east over the edge, and both the bearing and the distance must follow that way.
    const Vec2 fleet{39000, 5000};
    WeatherNet::StormIcon storm{.type = 2, .x = 1000, .y = 5000, .R = 50};
    const std::string across = StormCardLine(storm, fleet);
    EXPECT_THAT(across, testing::EndsWith(" km E of your fleet\nnot moving"));  // across the seam
    // stoi reads the number the line begins with and stops at the space before "km".
    EXPECT_LT(std::stoi(across), 2100);

    // The radius now reaches past the distance of about 2000, so the fleet is inside and the line
    // drops distance and bearing. A negative vx is movement to the west.
    storm.R = 5000;
    storm.vx = -3;
    EXPECT_EQ(StormCardLine(storm, fleet), "Your fleet is inside it\nmoving W");
    // A storm with src 1 is known from a rumor, so its movement is told in the past tense.
    storm.src = 1;
    EXPECT_EQ(StormCardLine(storm, fleet), "Your fleet is inside it\nWas moving W");

    struct Case {
        int type;
        int src;
        float age;
        std::string title;
    };
    // A type past the end of the scale, 7, takes the strongest name. The age of a rumor is given
    // in whole days and never below one: 0.3 is shown as 1 and 2.5 as 2.
    for (const Case& c : {Case{0, 0, 0, "Gale"}, Case{7, 0, 0, "Hurricane"},
                          Case{2, 1, 0.3f, "Storm? (rumor, 1 d ago)"},
                          Case{3, 1, 2.5f, "Hurricane? (rumor, 2 d ago)"}}) {
        EXPECT_EQ(StormTitle({.type = c.type, .src = c.src, .age = c.age}), c.title);
    }
}

TEST_F(ServerPages, TheWeatherPageSaysWhatTheServerSentAndSendsTheStormOrder) {
    // The weather values are global and the fixture does not reset them, so the ones that other
    // pages would react to are put back even when an ASSERT ends the test early.
    const AtScopeExit restore([] {
        WeatherNet::HaveWl = false;
        WeatherNet::Flags = 0;
        WeatherNet::Storms.clear();
    });
    Show(W::Weather);
    EXPECT_TRUE(Shows("Not sent by the server"));
    EXPECT_FALSE(Shows("Storm orders: by class"));

    WeatherNet::HaveWl = true;
    WeatherNet::Rain = 0.125f;
    WeatherNet::Cloud = 0.125f;
    // With the snow flag set, the amount in Rain is named as snow; 0.125 is shown as 12%.
    WeatherNet::Flags = WeatherNet::Snowing | WeatherNet::Aground;
    WeatherNet::R = 0.5f;
    WeatherNet::Rule = 0;
    engine.Frame();
    EXPECT_TRUE(ShowsOnSomePage("Fleet: aground"));
    EXPECT_TRUE(Shows("Waves 50% of what your weakest ship can take"));
    hub.iPage = 0;
    engine.Frame();
    const auto weatherNow =
        Gui::FindText("Weather now: waves " + Format("{0:0.0}", WeatherNet::Hs) + " m");
    ASSERT_TRUE(weatherNow);
    EXPECT_TRUE(std::ranges::any_of(Gui::DrawnTexts(), [](const DrawnText& text) {
        return text.text.ends_with("\nClouds 12% · snow 12%");
    }));
    // A trace of 1.5% counts as dry, even with the snow flag still set. The open page takes up the
    // new value on the next frame.
    WeatherNet::Rain = 0.015f;
    engine.Frame();
    EXPECT_TRUE(std::ranges::any_of(Gui::DrawnTexts(), [](const DrawnText& text) {
        return text.text.ends_with("\nClouds 12% · dry");
    }));

    // The search also leaves the hub on the page with the order buttons, which the taps below
    // need.
    ASSERT_TRUE(ShowsOnSomePage("Storm orders: by class"));
    ASSERT_TRUE(engine.Tap("By class"));  // the order that stands: nothing is sent
    EXPECT_EQ(ToastNow(), std::nullopt);
    ASSERT_TRUE(engine.Tap("Push through"));
    // The message shows that sending was attempted. Together with the silence after the first tap,
    // it proves that only a change of order goes to the server.
    EXPECT_EQ(ToastNow(), "Not connected.");  // no link here
    EXPECT_TRUE(ShowsOnSomePage("No storms known nearby"));
}

}  // namespace
}  // namespace Korvane::Hub
