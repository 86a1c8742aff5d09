#include "core/clock.h"
#include "core/format.h"
#include "core/maths.h"
#include "core/parse.h"
#include "core/scope.h"
#include "core/text.h"
#include "engine/gui/drawn_texts.h"
#include "engine/input/synthetic.h"
#include "model/captain.h"
#include "model/goods.h"
#include "model/port_data.h"
#include "model/provisions.h"
#include "model/weather_net.h"
#include "navigation/seat.h"
#include "online/remote.h"
#include "port_rig.h"
#include "protocol/palace_lines.h"
#include "quests/jobs.h"
#include "simulation/core/trade_prices.h"
#include "simulation/core/world_sim.h"
#include "stage/hub.h"
#include "stage/port_in_world.h"
#include "support/held_workers.h"
#include "ui/game/dialogs.h"
#include "ui/game/port/admiralty.h"
#include "ui/game/port/court_cards.h"
#include "ui/game/port/herald.h"
#include "ui/game/port/job_board.h"
#include "ui/game/port/leaving.h"
#include "ui/game/port/nation_report.h"
#include "ui/game/port/tavern.h"
#include "ui/game/text.h"

#include <gmock/gmock.h>

#include <thread>

namespace Korvane::GameUI {
namespace {

using testing::ElementsAre;

TEST(Market, TwoSalesInAnotherPortMakeOneCardWithTheProfit) {
    PortRig port(R"({"port": "lisboa", "knowsAllPorts": true, "captain": {"prov": 12000}})",
                 {1280, 720}, 30);
    ASSERT_TRUE(port.Play("tap Market\ntap Buy\ntap Cork\ntap +10\nwait In hold 10"));
    ASSERT_TRUE(port.SailTo("ceuta"));

    ASSERT_TRUE(port.Play("tap Market\ntap Sell\ntap Cork\nwait All"));
    const int gold = Me().gold;
    // The button is tapped where it is, since the card may show a tax of "-1" over its words.
    const Vec2 sellOne = Gui::FindText("-1")->area.Center();
    port.engine.Tap(sellOne);
    ASSERT_TRUE(port.Play("wait Sold: Cork ×1\nwait Profit"));
    port.engine.Tap(sellOne);
    ASSERT_TRUE(port.Play("wait Sold: Cork ×2\nwait Profit"));
    port.Settle();
    port.Play("sleep 0.5");  // The purse comes with a snapshot after the answer.
    EXPECT_TRUE(port.Shows(Format("+{0}", Me().gold - gold)));
    port.engine.SavePicture("port_sold");
}

// The answer is taken in between the views and the screens of a frame, and not a frame later: the
// captain holds what he bought before any frame or tick of the world has run since it came.
TEST(Market, APurchaseIsInTheHoldAsSoonAsTheAnswerIsTakenIn) {
    PortRig port(R"({"port": "lisboa"})");
    ASSERT_TRUE(port.Play("tap Market\ntap Buy\ntap Salt\nwait +10"));
    const Vec2 button = Gui::FindText("+10")->area.Center();
    Synthetic::MoveMouse(button);
    Synthetic::PressMouse(button);
    port.engine.Frame();
    Synthetic::ReleaseMouse(button);
    port.engine.Frame();
    ASSERT_EQ(port.link.actions.Waiting(), 1u);
    for (const Stopwatch waited; port.link.actions.Waiting() > 0 && waited.Seconds() < 30;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        port.link.CatchUp();
    }
    EXPECT_EQ(Me().Cargo("salt"), 10);
}

TEST(Market, ASaleThatTheServerRefusesLeavesNoSummary) {
    PortRig port(R"({"port": "lisboa", "captain": {"cargo": {"pepper": 20}}})");
    ASSERT_TRUE(port.Play("tap Market\ntap Sell\ntap Pepper\nwait All"));

    // The second tap comes before the answer to the first, when there is nothing left to sell.
    port.engine.Tap("All");
    port.engine.Tap("All");
    EXPECT_TRUE(port.Shows("Sold: Pepper"));
    ASSERT_TRUE(port.Play("wait Refused: "));
    EXPECT_FALSE(port.Shows("Sold: Pepper"));
    EXPECT_EQ(Me().Cargo("pepper"), 0);
}

// Lisbon makes its own salt and does not buy it. The captain cannot pay for one more either, which
// matters only to whoever came to buy.
TEST(Market, AGoodThatThePortExportsIsShownAsSuchAndItsSaleIsRefusedFirst) {
    PortRig port(
        R"({"port": "lisboa", "captain": {"gold": 4, "cargo": {"salt": 5, "pepper": 5}}})");
    ASSERT_TRUE(port.Play("tap Market\ntap Sell\nwait Pepper"));
    const auto quote = [&](const char* good) {
        return Format("Sell {0}", SellPrice(Sim(), Me(), *DockedPort(), *Eco::Good(good)));
    };
    EXPECT_TRUE(port.Shows(quote("pepper")));
    EXPECT_FALSE(port.Shows(quote("salt")));
    EXPECT_TRUE(port.Shows("Port exports"));

    const std::string refusal = Format(
        "Port exports this good: {0} sells salt itself and does not buy it.", DockedPort()->name);
    ASSERT_TRUE(port.Play("tap Salt\nwait " + refusal));
    EXPECT_FALSE(port.Shows("All"));
    EXPECT_FALSE(port.Shows("Not enough gold"));

    // Picked among the goods on sale, the same good says first why it cannot be bought.
    ASSERT_TRUE(port.Play("tap-at 58 54\ntap Buy\ntap Salt\nwait Not enough gold: "));
    ASSERT_TRUE(port.Shows(refusal));
    EXPECT_LT(Gui::FindText("Not enough gold: ")->area.y, Gui::FindText(refusal)->area.y);
}

TEST(Market, TheCardsStandAGapFurtherAboveTheRowsThanTheRowsStandApart) {
    PortRig port(R"({"port": "lisboa", "captain": {"cargo": {"salt": 5}}})");
    Hub::OpenIntel.Connect([](std::string_view) {});
    const AtScopeExit unhooked([] { Hub::OpenIntel.Disconnect(); });
    ASSERT_TRUE(port.Play("tap Market\ntap Buy\ntap Salt\nwait +10\nwait Buyers / Sellers"));
    const auto middle = [](std::string_view text) { return Gui::FindText(text)->area.Center().y; };
    const float buyRow = middle("+10");
    const float rowStep = middle("Port exports this good: ") - buyRow;
    // The button's middle lies 1.6 + 3.5 above the card's bottom, the row's 4.5 below its top:
    // with the card 3.2 above the rows, 12.8 in all, where the rows are 10.6 apart.
    EXPECT_NEAR((buyRow - middle("Buyers / Sellers")) / rowStep, 12.8f / 10.6f, 0.02f);
}

// The server keeps the port's needs: its market line carries them to the screens.
TEST(Market, WhatThePortWantsIsShownAndBoughtEvenWhereItIsMade) {
    PortRig port(R"({"port": "lisboa", "captain": {"cargo": {"salt": 5}},
                     "ports": {"lisboa": {"needs": [
                         {"good": "salt", "until": 1e6, "qty": 40, "urgent": true, "qty0": 40}]}}})");
    ASSERT_TRUE(port.Play("tap Market\ntap Buy\nwait Wanted: Salt ★40!"));
    ASSERT_TRUE(port.Play("tap Sell\ntap Salt *40\nwait Wanted here: 40"));
    EXPECT_FALSE(port.Shows("Port exports this good"));
    ASSERT_TRUE(port.Play("tap All"));
    port.Settle();
    EXPECT_EQ(Me().Cargo("salt"), 0);
}

// What the hold line says was paid, and the profit of the sale, add up with the purse to the piece:
// the average price, rounded, times the units need not.
TEST(Market, TheReceiptsAgreeWithThePurse) {
    PortRig port(R"({"port": "lisboa", "ports": {"lisboa": {"needs": [
                         {"good": "cork", "until": 1e6, "qty": 40, "urgent": false, "qty0": 40}]}}})");
    const int gold = Me().gold;
    ASSERT_TRUE(port.Play("tap Market\ntap Buy\ntap Cork\ntap +10\nwait In hold 10"));
    // The hold line shows the cork before the server's answer comes with the purse and the sum.
    for (int tries = 0; tries < 50 && Me().gold == gold; ++tries)
        port.Play("sleep 0.1");
    port.Settle();
    const int paid = gold - Me().gold;
    EXPECT_TRUE(port.Shows(Format("In hold 10  (paid {0}, ", paid)));

    const int afterPurchase = Me().gold;
    ASSERT_TRUE(port.Play("tap All\nwait Sold: Cork ×10\nwait Profit"));
    port.Settle();
    port.Play("sleep 0.2");
    EXPECT_TRUE(port.Shows(Signed(ToText(Me().gold - afterPurchase - paid))));
}

// The receipt stands over the good's description, whose words must not read through it.
TEST(Market, TheReceiptHidesTheWordsBeneathIt) {
    PortRig port(R"({"port": "sevilla", "captain": {"cargo": {"fish": 10}}})");
    ASSERT_TRUE(port.Play("tap Market\ntap Sell\ntap Fish\ntap -10\nwait Sold: Fish ×10"));
    const auto words = Gui::FindText("Cod and herring");
    const auto label = Gui::FindText("Gross revenue");
    ASSERT_TRUE(words && label);
    // Along the row of the gross revenue, between its label and its figure, the card draws nothing
    // of its own.
    const float top = std::max(label->area.y, words->area.y);
    const float bottom = std::min(label->area.Bottom(), words->area.Bottom());
    ASSERT_LT(top, bottom);
    int brightest = 0;
    for (int y = CeilToInt(top); y < FloorToInt(bottom); ++y) {
        for (int x = RoundToInt(label->area.Right()) + 10; x < label->area.Right() + 150; ++x) {
            const Color32 pixel = port.engine.Pixel(x, y);
            brightest = std::max(brightest, pixel.r + pixel.g + pixel.b);
        }
    }
    // The card alone is about 84; the words through it came to 133.
    EXPECT_LT(brightest, 105);
}

// "Max" buys what the screen says can be bought; where nothing can be, it promises nothing.
TEST(Market, TheMostOnOfferIsWhatPurseAndHoldAllow) {
    for (const char* captain : {R"({"gold": 4})", R"({"cargo": {"salt": 5000}})"}) {
        PortRig port(std::string(R"({"port": "lisboa", "captain": )") + captain + "}");
        ASSERT_TRUE(port.Play("tap Market\ntap Buy\ntap Cork\nwait Port sells at"));
        EXPECT_TRUE(port.Shows("Not enough gold: ") || port.Shows("Your hold is full.")) << captain;
        EXPECT_FALSE(port.Shows("You can buy up to")) << captain;
    }
    PortRig port(R"({"port": "lisboa"})");
    ASSERT_TRUE(port.Play("tap Market\ntap Buy\ntap Cork\nwait You can buy up to"));
    const std::string figures = Gui::FindText("You can buy up to")->text;
    const std::string_view lead = "You can buy up to ";
    const std::string after = figures.substr(figures.find(lead) + lead.size());
    const int most = ParseInt(Split(after, '\n')[0]);
    ASSERT_TRUE(port.Play("tap Max"));
    port.Settle();
    EXPECT_EQ(Me().Cargo("cork"), most);
}

TEST(Market, ShowsNoPricesUntilTheServerHasQuotedThePort) {
    PortRig port(R"({"port": "lisboa"})");
    // As after a new sign-in: the client has forgotten the quote, and the server has not yet sent
    // another. The client's own world has only the prices of its start. Each look is a frame
    // long, since the server soon quotes the port again.
    const auto forgetQuote = [&] {
        Sim().quote = {};
        port.engine.Frame();
    };
    const auto showsAPrice = [] {
        return std::ranges::any_of(Gui::DrawnTexts(), [](const DrawnText& drawn) {
            return drawn.text.starts_with("Buy ") && IsDigit(drawn.text[4]);
        });
    };
    ASSERT_TRUE(port.Play("tap Market\ntap Buy\nwait Salt"));
    ASSERT_TRUE(showsAPrice());
    forgetQuote();
    EXPECT_TRUE(port.Shows("Buy …"));
    EXPECT_FALSE(showsAPrice());

    ASSERT_TRUE(port.Play("tap Salt\nwait +10"));
    forgetQuote();
    EXPECT_TRUE(port.Shows("Waiting for the port's prices…"));
    EXPECT_TRUE(port.Shows("Port sells at …"));
    EXPECT_FALSE(port.Shows("+10"));
}

TEST(Market, AnUnchartedRegionDoesNotTrade) {
    PortRig port(R"({"port": "lisboa"})");
    ASSERT_TRUE(port.Play("tap Market\ntap Buy\nwait Fish"));
    port.Receive(Wire::Write(Wire::PortLock{.port = "lisboa", .region = "India", .locked = true}));
    EXPECT_TRUE(port.Shows("Uncharted Region (India)"));
    EXPECT_FALSE(port.Shows("Fish"));
}

TEST(Tavern, TheHintTellsWhatHiringDoesToTheProvisions) {
    PortRig port(R"({"port": "lisboa", "captain": {"prov": 2000}})");
    ASSERT_TRUE(port.Play("tap Tavern\nwait Sailors in port"));
    const auto hint = HireHint(Me(), *DockedPort(), 10);
    ASSERT_TRUE(hint);
    ASSERT_TRUE(port.Play(Format("tap +10\ngone Provisions {0:0} d", Supplies(Me()))));
    EXPECT_THAT(*hint, testing::EndsWith(Format("→ {0:0} d", Supplies(Me()))));

    Me().gold = 7;
    EXPECT_FALSE(HireHint(Me(), *DockedPort(), 10));
}

TEST(Tavern, AnErrandIsTakenCarriedAndPaid) {
    PortRig port(R"({"port": "lisboa", "knowsAllPorts": true, "captain": {"prov": 12000}})",
                 {1280, 720}, 30);
    ASSERT_TRUE(port.Play("tap Tavern\ntap Quests\ntap Accept\nwait Taken · "));
    const QJob errand = *Me().jobs.at(0);
    ASSERT_TRUE(port.SailTo(errand.to));

    const int gold = Me().gold;
    ASSERT_TRUE(port.Play("tap Tavern\ntap Quests\nwait Accept\ntap Report\nwait Continue"));
    port.Play("sleep 0.5");
    EXPECT_TRUE(RewardOn());
    EXPECT_EQ(Me().gold, gold + errand.gold);
    port.Wait(1);
    port.engine.SavePicture("port_errand_paid");
}

// The guild counts pirate ships, sunk or taken, and pays no bounty beside the reward.
TEST(JobBoard, AHuntCountsShipsAndPromisesOnlyItsReward) {
    QJob hunt;
    hunt.kind = Quests::Kind::PirateHunt;
    hunt.board = QBoard::GuildCombat;
    hunt.got = 1;
    hunt.qty = 4;
    hunt.region = "Northern Europe";
    hunt.gold = 1500;
    hunt.fame = 64;
    EXPECT_EQ(JobInfo(hunt, true),
              "1/4 pirate ships · Northern Europe\nReward 1500 gold · combat fame +64");
    hunt.board = QBoard::Bank;
    EXPECT_EQ(JobInfo(hunt, false),
              "1/4 pirate ships · Northern Europe\nReward 1500 gold → all of it to your debt");
}

TEST(Pier, ListsTheNearestPortFirstAndNeverThisOne) {
    PortRig port(R"({"port": "lisboa", "knowsAllPorts": true})");
    ASSERT_TRUE(port.Play("tap Pier\ntap Choose destination\ntap Iberia\nwait  km"));
    std::vector<int> distances;
    for (const DrawnText& drawn : Gui::DrawnTexts()) {
        if (!drawn.text.ends_with(" km")) continue;
        distances.push_back(ParseInt(Split(Split(drawn.text, '\n').back(), ' ').front()));
    }
    EXPECT_GT(distances.size(), 4u);
    EXPECT_TRUE(std::ranges::is_sorted(distances));
    EXPECT_FALSE(port.Shows("Lisbon"));
}

bool DrawnExactly(std::string_view text) {
    return std::ranges::any_of(Gui::DrawnTexts(),
                               [&](const DrawnText& drawn) { return drawn.text == text; });
}

// Full stores, and bullion where the crown does not trust him: the pier's buttons say so, and do
// nothing. Nor does sailing for the port he lies in, or for one that is not on the chart.
TEST(Pier, SaysWhatCannotBeDoneHere) {
    PortRig port(R"({"port": "lisboa", "captain": {"prov": 16000, "cargo": {"crown_bullion": 2},
                                                   "rep": {"portuguese": -30}}})");
    ASSERT_TRUE(port.Play("tap Pier\nwait this port is not friendly"));
    port.Settle();
    for (const std::string_view label : {"Stores full", "Fill stores", "Full", "Fill up"})
        EXPECT_TRUE(DrawnExactly(label)) << label;
    const int64_t asked = Remote::LastActSeq();
    for (const std::string_view label : {"Stores full", "Fill up", "Invest 1", "Invest all"})
        port.engine.Tap(label);
    EXPECT_EQ(Remote::LastActSeq(), asked);

    IntelSail("lisboa");
    EXPECT_TRUE(port.Play("wait You are already in Lisbon."));
    IntelSail("atlantis");
    EXPECT_TRUE(port.Play("wait Unknown port."));
    EXPECT_EQ(Remote::LastActSeq(), asked);
    EXPECT_TRUE(Docked());
}

// A captain warned that his stores will not last stays where the pier sells them.
TEST(Pier, ACaptainShortOfStoresStaysAtThePier) {
    PortRig port(R"({"port": "dublin", "knowsAllPorts": true, "captain": {"prov": 1}})");
    ASSERT_TRUE(
        port.Play("tap Pier\ntap Choose destination\ntap Iberia\ntap Lisbon\n"
                  "wait Short of stores\ntap Stay\nwait Fill stores"));
    EXPECT_TRUE(port.Shows("Choose destination"));
    EXPECT_TRUE(Docked());
}

// The voyage is weighed against the stores on the route workers, which the test holds busy: the
// frames go on, the pier says what it is doing, and the question comes once the plan does.
TEST(Pier, TheStoresAreWeighedWhileTheFramesGoOn) {
    PortRig port(R"({"port": "dublin", "knowsAllPorts": true, "captain": {"prov": 1}})");
    HeldWorkers held;
    const ScopedValue workers(MySeat().autopilot.pool, &held.pool);
    ASSERT_TRUE(
        port.Play("tap Pier\ntap Choose destination\ntap Iberia\ntap Lisbon\n"
                  "wait Weighing the voyage to Lisbon..."));
    for (int frame = 0; frame < 10; ++frame)
        port.engine.Frame();
    EXPECT_FALSE(port.Shows("Short of stores"));
    held.Release();
    ASSERT_TRUE(port.Play("wait Short of stores\ntap Stay\nwait Fill stores"));
    EXPECT_TRUE(Docked());
}

TEST(Pier, AsksOnceAboutEachStorm) {
    PortRig port(R"({"port": "lisboa"})");
    const ScopedValue flatView(PortInWorld::Enabled, false);
    const ScopedValue serversWatch(WeatherNet::LocalSwn, false);
    WeatherNet::ApplyWl({});
    WeatherNet::ApplySwn(
        {"lisboa", 3.4f, {{1, 1, "Porto", 300, 2, 4, 0}, {2, 2, "Faro", 500, 3, 3, 180}}});

    int sailed = 0;
    ASSERT_TRUE(WxPierAsk([&] { ++sailed; }));
    port.engine.Frame();
    EXPECT_TRUE(port.Shows("the hull will take damage.\n1 more storm nearby."));
    port.engine.Tap("Stay");
    ASSERT_TRUE(WxPierAsk([&] { ++sailed; }));
    port.engine.Frame();
    port.engine.Tap("Sail anyway");
    EXPECT_EQ(sailed, 1);
    EXPECT_FALSE(WxPierAsk([] {}));
}

TEST(Palace, ATitleQuestIsTakenAndGivenUpOnlyAfterAQuestion) {
    PortRig port(R"({"port": "lisboa"})");
    ASSERT_TRUE(
        port.Play("tap Palace\ntap Throne Room\ntap Crown Quests\nwait Choose your path\n"
                  "tap Accept\ntap Yes\ntap Give up (standing -5)\ntap No"));
    port.Settle();
    EXPECT_EQ(port.LayoutFaults("port_title_quest", "Rank & Titles"), "");
    EXPECT_FALSE(Me().jobs.empty());
    ASSERT_TRUE(port.Play("tap Give up (standing -5)\ntap Yes\ngone Title quest"));
    EXPECT_TRUE(Me().jobs.empty());
}

// The court's rolls are sent for once a visit: on entering, and not again while the player stays.
TEST(Palace, AsksForTheCourtsRollsAtEachVisit) {
    PortRig port(R"({"port": "lisboa"})");
    ASSERT_TRUE(port.Play("tap Palace\nwait Throne Room"));
    port.Settle();
    const int64_t asked = Remote::LastActSeq();
    ASSERT_TRUE(port.Play("tap Throne Room\nwait Rank & Titles\nsleep 0.3"));
    EXPECT_EQ(Remote::LastActSeq(), asked);

    // Left and entered again, the palace opens in the room the player was in.
    bld = Bld::None;
    port.engine.Frame();
    ASSERT_TRUE(port.Play("tap Palace\nwait Rank & Titles"));
    EXPECT_GT(Remote::LastActSeq(), asked);
}

// The paragraphs and buttons of a card, one to a line.
std::vector<std::string> Items(const FCard& card) {
    std::vector<std::string> items;
    for (const FItem& item : card.items) {
        if (item.kind == FItem::Kind::Paragraph) items.push_back(item.text);
        for (const FButton& button : item.buttons)
            items.push_back("[" + button.label + "]");
    }
    return items;
}

// A knight's step asks for fame, standing and a path; a captain short of all three is told each,
// in that order, and offered no path.
TEST(Palace, AStepOutOfReachListsAllThatIsMissingAndOffersNoPath) {
    PortRig port(R"({"port": "lisboa", "captain": {"noble": 3, "rep": {"portuguese": -10}}})");
    port.Settle();
    const std::vector<FCard> cards = CrownCards(*DockedPort());
    ASSERT_EQ(cards.size(), 1u);
    const std::string blockers = Items(cards[0]).back();
    EXPECT_THAT(blockers,
                testing::MatchesRegex("Not yet: total fame [0-9]+/[0-9]+ · standing -10/[0-9]+ "
                                      "· no kind of fame reaches [0-9]+\\."));
}

TEST(Palace, AtTheTopOfTheLadderNoQuestIsOffered) {
    PortRig port(R"({"port": "lisboa", "captain": {"noble": 9, "title": 3}})");
    port.Settle();
    const std::string top = "The highest title of the Crown is yours.";
    const std::vector<FCard> rank = RankCards();
    ASSERT_EQ(rank.size(), 1u);
    EXPECT_EQ(Items(rank[0]).back(), top);
    const std::vector<FCard> crown = CrownCards(*DockedPort());
    ASSERT_EQ(crown.size(), 1u);
    EXPECT_THAT(Items(crown[0]), ElementsAre(top));
}

// A survey under way tells the step in hand; one whose last step is done says so, with no step.
TEST(Palace, ASurveyInHandTellsItsStepUntilItIsDone) {
    PortRig port(R"({"port": "lisboa"})");
    port.Settle();
    const auto survey = [](std::string id, int step) {
        QJob job{.id = std::move(id),
                 .title = "Survey",
                 .board = QBoard::Crown,
                 .kind = Quests::Kind::Survey,
                 .step = step,
                 .taken = true};
        job.steps = {
            {.text = "Sound the bar"}, {.text = "Chart the bay"}, {.text = "Map the cape"}};
        return std::make_shared<QJob>(job);
    };
    Me().jobs = {survey("under way", 1), survey("done", 3)};
    const std::vector<FCard> cards = CrownCards(*DockedPort());
    ASSERT_EQ(cards.size(), 1u);
    const std::vector<std::string> items = Items(cards[0]);
    EXPECT_THAT(items, testing::Contains("Step 2/3: Chart the bay"));
    EXPECT_THAT(items, testing::Contains("Surveyed."));
    EXPECT_THAT(items, testing::Not(testing::Contains(testing::HasSubstr("Step 3/3"))));
}

// Fourteen ships wait in the reserve: the list shortens as the cards are trimmed, and counts the
// rest. A ship still on her way says how long she will be.
TEST(Palace, TheReserveListShortensWithTheTrimAndCountsTheRest) {
    std::string ships;
    for (int i = 0; i < 14; ++i) {
        ships += Format(R"({0}{{"ship": {{"cls": "sloop", "name": "Sloop {1}"}}, "arrive": {2}}})",
                        i > 0 ? ", " : "", i + 1, i == 0 ? 3 : 0);
    }
    PortRig port(Format(R"({{"port": "lisboa", "world": {{"day": 2}},
                            "captain": {{"reserve": {{"lisboa": [{0}]}}}}}})",
                        ships));
    port.Settle();
    const auto list = [](int trim) {
        const std::string text = Items(FleetCards(*DockedPort(), trim).front())[1];
        std::vector<std::string> lines;
        for (const std::string_view line : Split(text, '\n'))
            lines.emplace_back(line);
        return lines;
    };
    const std::vector<std::string> full = list(0);
    ASSERT_EQ(full.size(), 13u);
    EXPECT_THAT(full.front(), testing::StartsWith("• Sloop 1 · "));
    EXPECT_THAT(full.front(), testing::MatchesRegex(".* · en route (29|30) days"));
    EXPECT_EQ(full.back(), "… and 2 more");
    const std::vector<std::string> trimmed = list(3);
    ASSERT_EQ(trimmed.size(), 4u);
    EXPECT_EQ(trimmed.back(), "… and 11 more");
}

TEST(Governor, ANationsReportBecomesCards) {
    const auto lines = [](std::string_view report) {
        std::vector<std::string> all;
        for (const FCard& card : NationReportCards({"Nation"}, report)) {
            all.push_back(Join(card.items, "|", [](const FItem& item) { return item.text; }));
        }
        return all;
    };
    EXPECT_THAT(
        lines("Rich. Proud. Next Rank (3): ships 3/2, gold 500/1000, a war. Buildings ADM3 NAV2."),
        ElementsAre("Rich\nProud", "Next Rank (3)|[ok] Ships 3/2|[ ] Gold 500/1000|[ ] A war",
                    "Level of each national building:|ADM 3 · NAV 2"));
    EXPECT_THAT(lines("Rich."), ElementsAre("Rich", "Your nation holds the top tier."));
    EXPECT_THAT(lines("Next Rank soon Buildings "), ElementsAre("", "Next Rank soon"));
}

// The rolls of a palace with a letter on offer and an institute to give to. This server keeps
// neither, so the test sends them as another server would.
Wire::Palace Rolls(bool ownNation, bool letterHeld) {
    Wire::Palace rolls{.port = "lisboa", .culture = "portuguese", .ownNation = ownNation};
    rolls.marqueOffers = {{"m1", "Ottomans", "at war", {"Levant"}, 900, 300, 5}};
    rolls.institutes = {{0, "House of Charts", 1, 5, 40, "", true, 8000}};
    if (letterHeld) rolls.letter = Wire::MarqueLetter{"m0", "Spain", "Caribbean", 2, 4, 1, 9000};
    return rolls;
}

// A held letter bars buying another, whatever the purse; in a foreign palace the herald only
// shows, and sends the player to his own capital.
TEST(Herald, OnlyTheOwnCapitalWithoutALetterTakesOrders) {
    PortRig port(R"({"port": "lisboa", "captain": {"gold": 50000}})");
    ASSERT_TRUE(port.Play("tap Palace\ntap Chancery\nwait Palace of"));
    port.Settle();
    port.engine.Tap("Marque");
    port.Receive(Wire::Write(Rolls(true, true)));
    ASSERT_TRUE(port.Shows("Revoke the current Letter first."));
    const int64_t asked = Remote::LastActSeq();
    port.engine.Tap("Full · 900");
    port.engine.Tap("Hunter · 300");
    EXPECT_EQ(Remote::LastActSeq(), asked);

    port.Receive(Wire::Write(Rolls(false, false)));
    EXPECT_TRUE(port.Shows("Letters of Marque are issued at the palace of your own nation's"));
    EXPECT_FALSE(port.Shows("Full · 900"));
    port.engine.Tap("Institutes");
    port.Receive(Wire::Write(Rolls(false, false)));
    EXPECT_TRUE(port.Shows("Current project: 40% · next level costs 8000"));
    EXPECT_TRUE(port.Shows("Contribute at the palace of your own capital."));
    EXPECT_FALSE(port.Shows("Give charts"));
    EXPECT_FALSE(port.Shows("Gold 1000"));
}

TEST(Herald, TimeLeftIsCutNotRounded) {
    for (const auto& [seconds, text] : {std::pair{-5, "-"},
                                        {59, "1 min"},
                                        {3599, "59 min"},
                                        {3600, "1 h 0 min"},
                                        {90061, "1 d 1 h"}}) {
        EXPECT_EQ(HSecs(seconds), text);
    }
}

}  // namespace
}  // namespace Korvane::GameUI
