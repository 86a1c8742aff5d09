// What a crash, a fault of the server's own or a malformed text must not cost the players.
#include "core/format.h"
#include "core/text.h"
#include "navigation/seat.h"
#include "protocol/chat_lines.h"
#include "protocol/fleet_lines.h"
#include "protocol/notice_lines.h"
#include "server/pace.h"
#include "server/server_fixture.h"
#include "server/world_record.h"
#include "simulation/core/world_sim.h"
#include "simulation/shipping/player_attack.h"

namespace Korvane::Server {
namespace {

using testing::HasSubstr;

constexpr const char* OffPortugal = R"({"atSea": [38, -11]})";

using Crashes = ServerFixture;

int Counted(std::string_view id) {
    return std::stoi(std::string(id.substr(id.find_first_of("0123456789"))));
}

TEST_F(Crashes, NeverGiveAnIdOutTwice) {
    Play("{}");
    // A captain whose row is written at once, and the crash before the step that saves the world.
    LineClient& bo = Connect();
    bo.Register();
    bo.Send("start|portuguese||Bo Lima|0");
    ASSERT_EQ(server->realm.roster.All().size(), 2u);
    std::vector<int> given;
    for (const auto& [id, player] : server->realm.roster.All()) {
        given.push_back(Counted(player->captain->id));
        for (const PersonPtr& person : player->captain->captains) {
            given.push_back(Counted(person->id));
        }
    }
    Crash();

    // Ids and storms that the world gives out in steps that save nothing else: fewer than the
    // saver lets run on, and more, over several steps.
    std::vector<int> storms;
    for (const int count : {1, IdsAhead / 2 + 1, IdsAhead * 2}) {
        Connect().Resume(authLine);
        WorldSim& sim = server->realm.sim;
        const int first = Counted(NextId(sim, "x"));
        const int firstStorm = ++server->realm.weather.stormSeq;
        EXPECT_GT(first, std::ranges::max(given)) << count;
        EXPECT_GT(firstStorm, storms.empty() ? 0 : std::ranges::max(storms)) << count;
        for (int step = 0; step < 10; ++step) {
            for (int id = 0; id < count / 10 + 1; ++id) {
                given.push_back(Counted(NextId(sim, "x")));
                storms.push_back(++server->realm.weather.stormSeq);
            }
            Run(StepSeconds);
        }
        Crash();
    }
}

TEST_F(Crashes, KeepTheOutcomeOfABattleThatHasBeenShown) {
    timeScale = 5;
    LineClient& ana = Play(OffPortugal);
    Run(1);
    Captain& captain = *PlayerOf(ana).captain;
    DebugBattle(server->realm.sim, captain);
    const auto card = ana.Await<Wire::BattleReward>();
    const auto fleetOf = [](const Captain& one) {
        std::vector<std::pair<int, int>> ships;
        for (const ShipPtr& ship : one.ships) {
            ships.emplace_back(RoundToInt(ship->hull * 1000), ship->crew);
        }
        return std::tuple(ships, one.gold, one.fameCombat, one.loot);
    };
    const auto shown = fleetOf(captain);
    Crash();

    LineClient& back = Connect();
    back.Resume(authLine);
    EXPECT_EQ(fleetOf(*PlayerOf(back).captain), shown) << card.outcome;
}

TEST_F(Crashes, LoseNoLineThatAnotherHasRead) {
    LineClient& ana = Connect();
    LineClient& rui = Connect();
    ana.StartCaptain("Ana");
    const std::string ruisAuth = rui.StartCaptain("Rui");
    ana.Send("act|1|ChatSend|g|0|First");
    const auto heard = Wire::Read<Wire::ChatMessage>(rui.Await(Wire::ChatMessage::Key)).value();
    Crash();

    LineClient& back = Connect();
    back.Resume(ruisAuth);
    back.Act("ChatHistory");
    EXPECT_EQ(back.Line(Wire::ChatMessage::Key), Wire::Write(heard));
}

// The records are written on a thread of their own, and the answer must still wait for them.
TEST_F(Crashes, AnswerNoActionBeforeItIsOnDisk) {
    LineClient& ana = Play("{}");
    const Player& player = PlayerOf(ana);
    std::vector<std::pair<int, int>> answered;  // gold in memory, and on disk
    watchSent = [&](const std::string& text) {
        if (!text.starts_with("res|")) return;
        const std::vector<CaptainRow> rows = Store(DatabaseFile()).CaptainsOf(player.account);
        answered.emplace_back(player.captain->gold, rows.at(0).gold);
    };
    for (const int count : {1, 2, 3, 4}) {
        ASSERT_EQ(ana.Act(Format("Buy|fish|{0}", count)), "") << count;
    }
    watchSent = nullptr;
    ASSERT_EQ(answered.size(), 4u);
    for (const auto& [inMemory, onDisk] : answered) {
        EXPECT_EQ(onDisk, inMemory);
    }
    const int gold = answered.back().first;
    Crash();

    LineClient& back = Connect();
    back.Resume(authLine);
    EXPECT_EQ(PlayerOf(back).captain->gold, gold);
}

// Actions handled while the step before is being committed go into the next step's transaction,
// and their answers wait for that: the captain and the port that he trades with are on disk, as
// they are in memory, when he is answered.
TEST_F(Crashes, SaveWhatIsDoneWhileTheStepBeforeCommits) {
    overlapped = true;
    LineClient& ana = Play("{}");
    const Player& player = PlayerOf(ana);
    const PortData& dock = *Port(server->realm.sim, player.captain->dockedPort);
    const PortState& port = *server->realm.sim.stateOfPort[dock.index];
    int answers = 0;
    watchSent = [&](const std::string& text) {
        if (!text.starts_with("res|")) return;
        ++answers;
        Store store(DatabaseFile());
        EXPECT_EQ(store.CaptainsOf(player.account).at(0).gold, player.captain->gold) << text;
        EXPECT_EQ(store.WorldRecord(PortKey(dock)), PortRecordText(port)) << text;
    };
    for (const int count : {1, 2, 3, 4}) {
        ASSERT_EQ(ana.Act(Format("Buy|fish|{0}", count)), "") << count;
        // A line that the next step shows, handled while this one's commit is under way.
        ana.Send("act|1|ChatSend|g|0|Bought " + std::to_string(count));
    }
    const auto heard =
        ana.AwaitWhere<Wire::ChatMessage>([](const auto& line) { return line.text == "Bought 4"; });
    watchSent = nullptr;
    EXPECT_EQ(answers, 8);
    // A change that no snapshot shows, marked as a line marks it while the commit of a step
    // that saves him is under way.
    ana.Send("act|2|Buy|fish|1");
    Run(StepSeconds);
    Player& changed = PlayerOf(ana);
    changed.captain->loot += 777;
    changed.MarkChanged();
    Run(4 * StepSeconds);
    const auto kept = std::tuple(player.captain->gold, player.captain->loot);
    Crash();

    LineClient& back = Connect();
    back.Resume(authLine);
    EXPECT_EQ(std::tuple(PlayerOf(back).captain->gold, PlayerOf(back).captain->loot), kept);
    back.Act("ChatHistory");
    EXPECT_EQ(back.Line(Wire::ChatMessage::Key), Wire::Write(heard));
}

using Faults = ServerFixture;

// A hook that fails stands for any fault of ours in the rules.
TEST_F(Faults, AFailingLineOrStepCostsNoOneHisGameOrHisSave) {
    LineClient& ana = Play("{}");
    LineClient& rui = Connect();
    rui.StartCaptain("Rui");
    ASSERT_EQ(ana.Act("Buy|fish|3"), "");
    Seat& seat = *PlayerOf(ana).seat;
    seat.notices.toast = [](std::string_view) { throw std::logic_error("a fault"); };

    ana.Send("sail|lisboa");  // which tells him that he is there
    EXPECT_EQ(ana.Await<Wire::Toast>().text,
              "The server could not do that. Nothing else was lost.");
    EXPECT_EQ(rui.Act("Buy|fish|1"), "");
    EXPECT_EQ(ana.Act("Buy|fish|1"), "");

    seat.hooks.lookAround = [](Vec2, float) { throw std::logic_error("a fault in the tick"); };
    EXPECT_THROW(Run(1), std::logic_error);
    EXPECT_TRUE(server->SaveAll());
    Crash();
    LineClient& back = Connect();
    back.Resume(authLine);
    EXPECT_THAT(back.Line("state"), HasSubstr("|fish:4|"));
}

using Texts = ServerFixture;

// Each client is sent only valid UTF-8, whatever bytes another has typed or an old save holds.
TEST_F(Texts, NoMalformedTextReachesAClient) {
    const std::pair<std::string, const char*> cases[] = {
        {"\xC3", "a cut two-byte character"},
        {"\xE2\x82", "a cut three-byte character"},
        {"\x80\xBF", "continuation bytes alone"},
        {"\xC0\xAF", "an overlong slash"},
        {"\xED\xA0\x80", "a surrogate"},
        {"\xF4\x90\x80\x80", "beyond U+10FFFF"},
        {"\xFE\xFF", "bytes that UTF-8 never has"},
        {"\xF8\x88\x80\x80\x80", "a five-byte form"}};
    LineClient& ana = Play("{}");
    LineClient& rui = Connect();
    rui.StartCaptain("Rui");
    for (const auto& [bytes, what] : cases) {
        Run(2);  // for the chat's limit
        ASSERT_EQ(ana.Act("ChatSend|g|0|Hi" + bytes + " there"), "") << what;
        ASSERT_EQ(ana.Act("RenameShip|0|Sea" + bytes + "wolf"), "") << what;
        ana.Send("ship_deco|0|" + bytes + "|red||||||");
        ana.Act("palace_act|info");
        const auto said = Wire::Read<Wire::ChatMessage>(rui.Await(Wire::ChatMessage::Key));
        EXPECT_THAT(said->text, testing::StartsWith("Hi\uFFFD")) << what;
        EXPECT_THAT(ana.Line("state"), HasSubstr(":Sea\uFFFD")) << what;

        LineClient& eva = Connect();
        eva.Register();
        eva.Send("start|portuguese||Eva" + bytes + "|1");
        EXPECT_EQ(eva.Await("starterr"), "starterr|name_chars") << what;
        Drop(eva);
    }
    // As an older server may have stored them.
    PlayerOf(ana).captain->ships.at(0)->name = "Old\xC3";
    PlayerOf(ana).captain->name = "Ana\xF4\x90";
    Run(2);
    ASSERT_EQ(ana.Act("ChatSend|g|0|Look"), "");
    rui.Await(Wire::ChatMessage::Key);
    Run(1);
    for (const LineClient* client : {&ana, &rui}) {
        for (const std::string& message : client->read) {
            EXPECT_TRUE(IsUtf8(message)) << message;
        }
    }
    EXPECT_THAT(ana.Line("state"), HasSubstr(":Old\uFFFD:"));
}

}  // namespace
}  // namespace Korvane::Server
