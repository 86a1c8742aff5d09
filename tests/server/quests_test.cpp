// Quests and discoveries through the server.
#include "core/format.h"
#include "navigation/ports.h"
#include "protocol/captain_lines.h"
#include "protocol/notice_lines.h"
#include "protocol/palace_lines.h"
#include "protocol/quest_lines.h"
#include "server/server_fixture.h"

namespace Korvane::Server {
namespace {

// A crash here drops the server without a call to SaveAll, so what a test finds afterwards must
// have reached the database while lines were being handled. Each test goes on with the client that
// AfterACrash returns, because the new server was told nothing of the earlier connection.
class ServedQuests : public ServerFixture {
protected:
    // Needs an earlier Play, which sets authLine.
    LineClient& AfterACrash() {
        Crash();
        LineClient& client = Connect();
        client.Resume(authLine);
        return client;
    }

    // An empty answer to an act means that it was accepted. Callers take at(0), which throws if
    // the board came back empty.
    static std::vector<QJob> Offers(LineClient& client, QBoard board) {
        EXPECT_EQ(client.Act(Format("QuestList|{0}|lisboa", int(board))), "");
        return client.Last<Wire::QuestBoard>().offers;
    }
};

TEST_F(ServedQuests, AnErrandIsSailedAndPaidAcrossRestarts) {
    // Connect copies this into the options whenever it builds a server, so it must be set before
    // Play, and it holds for the servers after each crash too.
    timeScale = 20;
    LineClient& ana = Play(R"({"knowsAllPorts": true})");
    const QJob errand = Offers(ana, QBoard::Tavern).at(0);
    const std::string take = "QuestTake|0|" + errand.id;
    // An errand's own id fills both places, while the Crown delivery below gives its parent first
    // and then itself.
    const std::string handIn = Format("QuestTurnIn|{0}|{0}", errand.id);
    ASSERT_EQ(ana.Act(take), "");
    EXPECT_THAT(ana.Act(handIn), testing::StartsWith("Deliver it in "));

    LineClient& sailing = AfterACrash();
    ASSERT_EQ(sailing.Last<Wire::Jobs>().jobs.size(), 1);
    sailing.Send("sail|" + errand.to);
    sailing.Send("mode|3");
    sailing.AwaitWhere<Wire::Palace>([&](const auto& line) { return line.port == errand.to; });
    // Read after arrival and just before the hand-in, so that the difference is the reward alone,
    // whatever the voyage cost.
    const int gold = PlayerOf(sailing).captain->gold;
    ASSERT_EQ(sailing.Act(handIn), "");
    EXPECT_EQ(sailing.Last<Wire::QuestDone>().title, errand.title);

    LineClient& paid = AfterACrash();
    EXPECT_EQ(PlayerOf(paid).captain->gold, gold + errand.gold);
    EXPECT_TRUE(paid.Last<Wire::Jobs>().jobs.empty());
    EXPECT_NE(paid.Act(handIn), "");
}

TEST_F(ServedQuests, TheFirstCrownQuestMakesAPageAcrossRestarts) {
    LineClient& ana = Play("{}");
    const QJob delivery = Offers(ana, QBoard::Crown).at(0);
    ASSERT_EQ(ana.Act("QuestTake|5|" + delivery.parent), "");

    LineClient& back = AfterACrash();
    const std::string handIn = Format("QuestTurnIn|{0}|{1}", delivery.parent, delivery.id);
    EXPECT_EQ(back.Act(handIn), "You carry 0 of 20.");
    // Put straight into the server's memory. The step takes the 20 it asked for out of 25, and the
    // 5 left over are still there after the next crash.
    PlayerOf(back).captain->cargo[delivery.good] = 25;
    ASSERT_EQ(back.Act(handIn), "");

    LineClient& page = AfterACrash();
    const Captain& captain = *PlayerOf(page).captain;
    EXPECT_EQ(captain.noble, 1);
    EXPECT_EQ(captain.gold, 6400);
    EXPECT_EQ(captain.Cargo(delivery.good), 5);
    EXPECT_EQ(page.Last<Wire::PalaceProgress>().step, 2);
    EXPECT_EQ(Offers(page, QBoard::Crown).at(0).parent, "crown0_2");
}

TEST_F(ServedQuests, ARestartDoesNotPutATakenOfferBack) {
    LineClient& ana = Play("{}");
    const QJob delivery = Offers(ana, QBoard::GuildTrade).at(0);
    ASSERT_EQ(ana.Act("QuestTake|1|" + delivery.id), "");
    PlayerOf(ana).captain->cargo[delivery.good] = delivery.qty;
    ASSERT_EQ(ana.Act(Format("QuestTurnIn|{0}|{0}", delivery.id)), "");
    // The job is already handed in, so the refusal cannot come from his still holding it; the
    // taking itself has to be remembered.
    EXPECT_EQ(AfterACrash().Act("QuestTake|1|" + delivery.id), "The offer is gone.");
}

TEST_F(ServedQuests, OnlyWhatTheLookoutHasSightedGivesACard) {
    LineClient& ana = Play(R"({"atSea": [35.95, -5.45], "captain": {"skills":
        {"v": [50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 100, 50]}}})");
    const auto sighting =
        ana.AwaitWhere<Wire::Sighting>([](const auto& line) { return line.point.has_value(); });
    EXPECT_EQ(sighting.point->id, "rock_gibraltar");
    EXPECT_NE(ana.Act("DiscLook|moai"), "");
    EXPECT_NE(ana.Act("DiscLand|colosseum"), "");
    EXPECT_EQ(ana.Act("DiscLook|rock_gibraltar"), "");
    // Looking uses the sighting up: the latest line has no point, and the one card is his.
    EXPECT_FALSE(ana.Last<Wire::Sighting>().point);
    EXPECT_EQ(ana.Last<Wire::Cards>().cards.size(), 1);
    EXPECT_EQ(ana.Act("CardPresent|rock_gibraltar"), "The palace admits only in the capital.");
    EXPECT_FALSE(ana.Last<Wire::Cards>().cards.at(0).presented);
}

}  // namespace
}  // namespace Korvane::Server
