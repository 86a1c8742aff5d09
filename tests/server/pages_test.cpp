// The journal, trade intelligence, diplomacy and the herald's words, through the server.
#include "core/format.h"
#include "model/goods.h"
#include "navigation/seat.h"
#include "protocol/captain_lines.h"
#include "protocol/developer_lines.h"
#include "protocol/port_lines.h"
#include "protocol/quest_lines.h"
#include "protocol/report_lines.h"
#include "server/player.h"
#include "server/server_fixture.h"
#include "server/trade_intel.h"
#include "simulation/core/trade.h"
#include "simulation/core/war.h"
#include "simulation/core/world_sim.h"

namespace Korvane::Server {
namespace {

using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

// A fair haggler, who can judge the prices of ports that he has not seen.
constexpr const char* Trader = R"({"knowsAllPorts": true, "captain": {"gold": 20000,
    "skills": {"v": [50, 50, 50, 50, 50, 50, 50, 50, 50, 60, 50, 50, 50, 50, 50, 50]},
    "rumors": [{"text": "Spice is dear in the east."}, {"text": "A wreck lies off the cape."}]}})";

// Runs page orders against a server in the test's own process, so a test can compare what the
// client was sent with the live captain and world, or change them between two requests. The
// helpers send an order, check that it was accepted and hand back the newest line of the kind it
// produces.
class Pages : public ServerFixture {
protected:
    // Asks for page 0; other pages need the raw order. It uses EXPECT because ASSERT cannot be
    // used in a function that returns a value, so after a refusal the test goes on with whatever
    // line came last.
    static Wire::Journal Journal(LineClient& client, std::string_view kind,
                                 std::string_view state) {
        EXPECT_EQ(client.Act(Format("JournalPage|{0}|{1}|0", kind, state)), "");
        return client.Last<Wire::Journal>();
    }

    // The action is passed whole, so a caller can append a region as a further field.
    static Wire::Intel Intel(LineClient& client, std::string_view action) {
        EXPECT_EQ(client.Act(action), "") << action;
        return client.Last<Wire::Intel>();
    }

    // Returns a new connection resumed with the same authLine. What it shows must have outlived
    // the crash, so tests go on with this client and look the player up again through it.
    LineClient& AfterACrash() {
        Crash();
        LineClient& client = Connect();
        client.Resume(authLine);
        return client;
    }
};

// Rumours are chosen by their index from zero, so JournalSave|1 keeps the second one in Trader,
// the wreck.
TEST_F(Pages, ASavedRumourIsKeptAcrossACrashUntilItIsMarkedDone) {
    LineClient& ana = Play(Trader);
    ASSERT_EQ(ana.Act("JournalSave|1"), "");
    // Saving the same rumour again is refused, which is why the total after the crash is still 1.
    EXPECT_NE(ana.Act("JournalSave|1"), "");

    LineClient& back = AfterACrash();
    const Wire::Journal saved = Journal(back, "rumor", "current");
    ASSERT_EQ(saved.total, 1);
    const Wire::JournalEntry& entry = saved.entries.at(0);
    EXPECT_EQ(entry.text, "A wreck lies off the cape.");
    EXPECT_EQ(entry.state, "current");
    EXPECT_EQ(entry.label, "tavern");
    EXPECT_EQ(entry.port, PlayerOf(back).captain->dockedPort);
    // The date travels as text; stoll throws if it does not begin with a number, which fails the
    // test too.
    EXPECT_GT(std::stoll(entry.date), 0);

    // Marking an entry done moves it to the other page under the same id, and it can be done once.
    EXPECT_EQ(back.Act(Format("JournalDone|{0}", entry.id)), "");
    EXPECT_EQ(Journal(back, "rumor", "current").total, 0);
    EXPECT_EQ(Journal(back, "rumor", "done").entries.at(0).id, entry.id);
    EXPECT_NE(back.Act(Format("JournalDone|{0}", entry.id)), "");
}

TEST_F(Pages, TheJournalFollowsAQuestFromItsTakingToItsDropping) {
    LineClient& ana = Play(Trader);
    ASSERT_EQ(ana.Act(Format("QuestList|{0}|lisboa", int(QBoard::Tavern))), "");
    // Copied rather than referenced, because its id and title are still needed after many more
    // lines have come in.
    const QJob errand = ana.Last<Wire::QuestBoard>().offers.at(0);
    ASSERT_EQ(ana.Act("QuestTake|0|" + errand.id), "");
    const Wire::Journal taken = Journal(ana, "quest", "current");
    ASSERT_EQ(taken.total, 1);
    EXPECT_EQ(taken.entries.at(0).title, errand.title);

    ASSERT_EQ(ana.Act("QuestDrop|" + errand.id), "");
    EXPECT_EQ(Journal(ana, "quest", "current").total, 0);
    // The "done" page holds entries that have ended in whatever way: a dropped quest is listed
    // there with the state "failed".
    EXPECT_EQ(Journal(ana, "quest", "done").entries.at(0).state, "failed");
    // The entry's id is still known to the client, but JournalDone must not turn a failed quest
    // into a finished one.
    EXPECT_NE(ana.Act(Format("JournalDone|{0}", taken.entries.at(0).id)), "");
}

// The record gives the captain the rank, standing and fame with which the palace grants a
// commission; the first order below fails without them.
TEST_F(Pages, ACommissionShowsTheProgressThatTheWorldMadeUntilItIsAbandoned) {
    LineClient& ana = Play(R"({"captain": {"gold": 5000000, "fameTrade": 30000, "noble": 5,
        "titleCrown": "portuguese", "rep": {"portuguese": 70}}})");
    ASSERT_EQ(ana.Act("palace_act|quest|0"), "");
    const Wire::Journal taken = Journal(ana, "commission", "current");
    ASSERT_EQ(taken.total, 1);
    EXPECT_EQ(taken.entries.at(0).title, "Trade commission");
    EXPECT_THAT(taken.entries.at(0).text, HasSubstr("Progress: 0 of "));

    // Progress is set straight in the simulation, and the next page must show it: the text is made
    // from the live commission at each request, not stored when it was taken. The pointer is valid
    // because the commission was accepted above.
    PlayerOf(ana).captain->quest->got = 7;
    EXPECT_THAT(Journal(ana, "commission", "current").entries.at(0).text,
                HasSubstr("Progress: 7 of "));
    ASSERT_EQ(ana.Act("palace_act|quest_abandon"), "");
    EXPECT_EQ(Journal(ana, "commission", "current").total, 0);
    EXPECT_EQ(Journal(ana, "commission", "done").entries.at(0).state, "failed");
}

TEST_F(Pages, TheJournalIsPagedTwentyAtATimeTheNewestFirst) {
    LineClient& ana = Play(R"({"captain": {"rumors": [)" + [] {
        std::string rumours;
        // Builds the inside of a JSON array, with a comma before each item but the first. The
        // texts run from "Rumour 0." to "Rumour 11.".
        for (int index = 0; index < 12; ++index) {
            rumours += std::string(index ? "," : "") + R"({"text": "Rumour )" +
                       std::to_string(index) + R"(."})";
        }
        return rumours;
    }() + "]}}");
    // The tavern's twelve, and then the same with other words: 24 entries.
    for (int index = 0; index < 12; ++index)
        ASSERT_EQ(ana.Act(Format("JournalSave|{0}", index)), "");
    // A rumour already saved is refused, so the words are changed to let the same twelve indices
    // be saved a second time. The captain is bound by reference, so the edit reaches the live
    // record.
    for (Captain& captain = *PlayerOf(ana).captain; Rumor & rumor : captain.rumors)
        rumor.text += "!";
    for (int index = 0; index < 12; ++index)
        ASSERT_EQ(ana.Act(Format("JournalSave|{0}", index)), "");

    EXPECT_EQ(Journal(ana, "rumor", "current").entries.size(), 20u);
    // The last one saved is index 11 of the second round, "Rumour 11." with the added "!".
    EXPECT_EQ(Journal(ana, "rumor", "current").entries.front().text, "Rumour 11.!");
    // Of 24 entries the first page takes 20, so page 1 holds the remaining 4 and ends with the
    // oldest, saved before the texts were changed.
    ASSERT_EQ(ana.Act("JournalPage|rumor|current|1"), "");
    const Wire::Journal second = ana.Last<Wire::Journal>();
    EXPECT_EQ(second.total, 24);
    EXPECT_EQ(second.page, 1);
    ASSERT_EQ(second.entries.size(), 4u);
    EXPECT_EQ(second.entries.back().text, "Rumour 0.");
    // An unknown kind, an unknown state and a negative page must be refused, not answered with an
    // empty page. JournalSave|12 is one past the last index, 11.
    for (const char* bad : {"JournalPage|letters|current|0", "JournalPage|rumor|lost|0",
                            "JournalPage|rumor|current|-1", "JournalSave|12", "JournalDone|7"}) {
        EXPECT_NE(ana.Act(bad), "") << bad;
    }
}

TEST_F(Pages, IntelligenceNamesTheBestPortsAndTipsMarkTheBestBuyers) {
    LineClient& ana = Play(Trader);
    const Wire::Intel buyers = Intel(ana, "TradeIntel|fish|buy");
    ASSERT_GT(buyers.entries.size(), 3u);
    EXPECT_EQ(buyers.mode, "buy");
    EXPECT_TRUE(buyers.canTip);
    // Buyers are ordered by the top of their price range, highest first; equal neighbours are
    // allowed.
    EXPECT_TRUE(std::ranges::is_sorted(buyers.entries, std::greater(), &Wire::IntelEntry::hi));
    const std::string here = PlayerOf(ana).captain->dockedPort;
    for (const Wire::IntelEntry& row : buyers.entries) {
        EXPECT_FALSE(row.tip) << row.port;
        EXPECT_FALSE(row.name.empty()) << row.port;
        // In the port where he lies the price is known, so the range closes to one number and the
        // journey takes no days. Elsewhere he has only an estimate, whose ends must differ.
        if (row.port == here) {
            EXPECT_EQ(row.lo, row.hi);
            EXPECT_EQ(row.days, 0);
        } else {
            EXPECT_LT(row.lo, row.hi) << row.port;
            EXPECT_GT(row.days, 0) << row.port;
        }
    }

    ASSERT_EQ(ana.Act("BuyTradeTips|fish"), "");
    EXPECT_EQ(PlayerOf(ana).captain->gold, 20000 - TipCost);
    // The second purchase for the same good is refused, and the purse is checked again to show
    // that the refusal costs nothing.
    EXPECT_NE(ana.Act("BuyTradeTips|fish"), "");
    EXPECT_EQ(PlayerOf(ana).captain->gold, 20000 - TipCost);
    const Wire::Intel tipped = Intel(ana, "TradeIntel|fish|buy");
    EXPECT_FALSE(tipped.canTip);
    // Tips mark exactly three rows, and the loop below requires a marked port to be open to him: a
    // tip for a port that would turn him away is useless.
    EXPECT_EQ(std::ranges::count(tipped.entries, true, &Wire::IntelEntry::tip), 3);
    for (const Wire::IntelEntry& row : tipped.entries)
        EXPECT_TRUE(!row.tip || row.open);

    const std::string region = PlayerOf(ana).seat->Current->region;
    // The region is an optional last field; without it, as above, the list is not narrowed.
    // Sellers are ordered the other way, by the bottom of the range, cheapest first.
    const Wire::Intel sellers = Intel(ana, "TradeIntel|fish|sell|" + region);
    EXPECT_EQ(sellers.mode, "sell");
    EXPECT_FALSE(sellers.canTip);
    EXPECT_TRUE(std::ranges::is_sorted(sellers.entries, std::less(), &Wire::IntelEntry::lo));
    for (const Wire::IntelEntry& row : sellers.entries) {
        EXPECT_EQ(Port(server->realm.sim, row.port)->region, region);
    }
    // A good that does not exist is refused by both orders.
    EXPECT_NE(ana.Act("TradeIntel|moonbeams|buy"), "");
    EXPECT_NE(ana.Act("BuyTradeTips|moonbeams"), "");
}

TEST_F(Pages, EveryBuyerNamedTakesTheGoodAndItsDaysAreTheCalendars) {
    LineClient& ana = Play(Trader);
    WorldSim& sim = server->realm.sim;
    const GoodDef& silver = *Eco::Good("silver");
    Player& player = PlayerOf(ana);
    // Marks Seville's prices as seen one unit of Now ago, which must come back as an age of 30 in
    // its row below.
    player.profile.quoted["sevilla"] = Now(sim) - 1;
    const Wire::Intel buyers = Intel(ana, "TradeIntel|silver|buy");
    ASSERT_FALSE(buyers.entries.empty());
    for (const Wire::IntelEntry& row : buyers.entries) {
        // An empty optional means that the port has no reason to turn the good away.
        EXPECT_EQ(NotBoughtHere(sim, *Port(sim, row.port), silver), std::nullopt) << row.port;
    }
    // Lisbon, Seville and Ceuta export it; the list once named all three.
    for (const char* exporter : {"lisboa", "sevilla", "ceuta"}) {
        // Checks the premise of the test: if the world's data changed so that these ports no
        // longer only exported silver, the loop above would prove much less.
        ASSERT_TRUE(ExportsOnly(sim, *Port(sim, exporter), silver)) << exporter;
    }

    const Wire::Intel sellers = Intel(ana, "TradeIntel|silver|sell");
    const auto seville = std::ranges::find(sellers.entries, "sevilla", &Wire::IntelEntry::port);
    // Stops the test here if Seville is not listed, since the lines below read through the
    // iterator.
    ASSERT_NE(seville, sellers.entries.end());
    // Some 170 km, two or three days under sail; and the prices were seen a game day ago.
    EXPECT_GT(seville->days, 1);
    EXPECT_LT(seville->days, 10);
    EXPECT_EQ(seville->age, 30);
}

TEST_F(Pages, AClosedPortSaysWhyAndAPoorCaptainCannotBuyTips) {
    LineClient& ana = Play(R"({"knowsAllPorts": true, "captain": {"gold": 100,
        "rep": {"spanish": -90}}})");
    const Wire::Intel buyers = Intel(ana, "TradeIntel|fish|buy");
    EXPECT_FALSE(buyers.canTip);
    // The row carries just the port's id, so its culture is looked up in the world. The reputation
    // of -90 is what closes Spanish ports to him.
    const auto spanish = std::ranges::find_if(buyers.entries, [&](const Wire::IntelEntry& row) {
        return Port(server->realm.sim, row.port)->culture == "spanish";
    });
    ASSERT_NE(spanish, buyers.entries.end());
    EXPECT_FALSE(spanish->open);
    EXPECT_FALSE(spanish->reason.empty());
    // He haggles too poorly to guess at prices that he has not seen.
    EXPECT_EQ(spanish->lo, -1);
    // With 100 gold the purchase is refused and the purse must stay whole, not be emptied or go
    // below zero.
    EXPECT_NE(ana.Act("BuyTradeTips|fish"), "");
    EXPECT_EQ(PlayerOf(ana).captain->gold, 100);
}

TEST_F(Pages, DiplomacyTellsOfEveryPairOfCrownsAndOfEachNewWar) {
    LineClient& ana = Play("{}");
    const auto peace = ana.Last<Wire::Diplomacy>();
    // Seven crowns make 7 * 6 / 2 = 21 pairs, each listed once whichever crown is named first.
    EXPECT_EQ(peace.pairs.size(), 21u);
    EXPECT_TRUE(std::ranges::all_of(peace.pairs, [](const Wire::DiploPair& pair) {
        return pair.state == Wire::DiploState::Neutral;
    }));

    DeclareWar(server->realm.sim, "english", "french");
    // War is declared inside the simulation, not by an order of this client, so there is no answer
    // to wait for; the test reads on until a diplomacy line carries an event.
    const auto war = ana.AwaitWhere<Wire::Diplomacy>(
        [](const Wire::Diplomacy& line) { return !line.events.empty(); });
    const auto english = std::ranges::find_if(
        war.pairs, [](const Wire::DiploPair& pair) { return pair.state == Wire::DiploState::War; });
    ASSERT_NE(english, war.pairs.end());
    EXPECT_EQ(WarKey(english->a, english->b), WarKey("english", "french"));
    EXPECT_THAT(war.events.at(0), HasSubstr("at war"));
}

TEST_F(Pages, AnUnknownPromoCodeIsRefused) {
    LineClient& ana = Play("{}");
    // The code holds the bar that separates fields, and must still get the plain refusal of an
    // unknown code.
    ana.Send(Wire::Write(Wire::Promo{"FREE|GOLD"}));
    EXPECT_EQ(ana.Await<Wire::PromoRefused>().text, "Unknown code.");
}

TEST_F(Pages, EveryWordToTheHeraldAndTheGuildIsAnswered) {
    LineClient& ana = Play(Trader);
    for (const char* action : {"palace_act|info", "guild_act|info"}) {
        EXPECT_EQ(ana.Act(action), "") << action;
    }
    // This captain has no grounds for these orders, so each must be refused in words that tell the
    // player why. An empty answer would mean success, and a bare "denied" would explain nothing.
    for (const char* action :
         {"palace_act|marque|1|english|0", "palace_act|marque_cancel", "palace_act|envoy|3",
          "palace_act|envoy_cancel", "palace_act|contribute|2|gold|1000", "palace_act|juggle",
          "guild_act|set_title|1", "guild_act|accept|0", "guild_act|turnin", "guild_act|abandon"}) {
        const std::string answer = ana.Act(action);
        EXPECT_THAT(answer, Not(IsEmpty())) << action;
        EXPECT_NE(answer, "denied") << action;
    }
}

}  // namespace
}  // namespace Korvane::Server
