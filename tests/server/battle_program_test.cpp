// A live battle in the real program, through a kill.
#include "battle/host/battle_host.h"
#include "battle/host/setup_record.h"
#include "core/format.h"
#include "core/json.h"
#include "protocol/arena_lines.h"
#include "protocol/battle_lines.h"
#include "protocol/snapshot_line.h"
#include "server/live_battles.h"
#include "server/store.h"
#include "support/line_client.h"
#include "support/scene.h"
#include "support/server_process.h"

#include <gmock/gmock.h>
#include <signal.h>

#include <chrono>
#include <cstdint>
#include <thread>

namespace Korvane {
namespace {

int HumanInSight(LineClient& client) {
    for (int tries = 0; tries < 40; ++tries) {
        const auto contacts =
            client.Await<Wire::Snapshot>().contacts.value_or(std::vector<Wire::ContactRow>());
        for (const Wire::ContactRow& row : contacts) {
            if (row.number > Wire::FirstHumanContact) return row.number;
        }
    }
    throw std::runtime_error("No one is in sight");
}

std::string Segment(LineClient& client, int number) {
    const auto segment = client.AwaitWhere<Wire::BattleSegment>(
        [&](const Wire::BattleSegment& line) { return line.number == number; });
    return segment.json;
}

// The first three segments of a battle, fought again alone from its saved set-up and orders, read
// while no server runs.
std::vector<std::string> FoughtAgainAsSaved(const ServerProcess& server, std::int64_t battle) {
    const auto record = ParseJson(*Server::Store(server.Folder() / Server::Store::FileName)
                                       .WorldRecord(Format("battle/{0}", battle)));
    Battle::BattleHost alone(Battle::SetupFromText(record["setup"].get<std::string>()));
    std::vector<std::string> fought;
    for (int turn = 1; turn <= 3; ++turn) {
        for (const Json& order : record["orders"]) {
            if (order[0] == turn) (void)alone.Order(order[1].get<std::string>());
        }
        fought.push_back(alone.NextSegment());
    }
    return fought;
}

TEST(Program, ALiveBattleGoesOnAfterAKill) {
    ServerProcess server({"--time-scale", "0.01"});
    const std::string ruisAuth = Wire::Write(PrepareScene(
        server.Folder(), R"({"name": "Rui Sousa", "nation": "spanish", "atSea": [38, -11.02],
                                  "captain": {"warNation": "spanish"}})"));
    const std::string anasAuth = Wire::Write(PrepareScene(
        server.Folder(),
        R"({"name": "Ana Reis", "atSea": [38, -11], "captain": {"warNation": "portuguese"},
                                  "world": {"wars": ["portuguese|spanish"]}})"));
    server.Start();
    LineClient rui(server.Host());
    rui.Resume(ruisAuth);
    LineClient ana(server.Host());
    ana.Resume(anasAuth);

    ana.Send(Format("battack|{0}|1|2", HumanInSight(ana)));
    const auto prep = ana.Await<Wire::BattlePrep>();
    ana.Send(Format("bchoice|{0}|1", prep.id));
    rui.Send("bend");  // He leaves his side to be fought without him.
    ana.Send("bc_cmd|doc|2|1|0");
    const std::string first = Segment(ana, 1);
    ana.Send("bact|1|11|hold course");
    const std::string second = Segment(ana, 2);
    EXPECT_EQ(ana.Await<Wire::BattleTurnAnswer>().tick, 11);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    server.Signal(SIGKILL);

    const std::vector<std::string> fought = FoughtAgainAsSaved(server, prep.id);

    server.Start();
    LineClient back(server.Host());
    back.Resume(anasAuth);
    const auto rejoin = back.Await<Wire::BattleRejoin>();
    EXPECT_EQ(rejoin.battle, prep.id);
    EXPECT_EQ(rejoin.segments, 2);
    // The new program's clock began at its start, long after the battle's.
    EXPECT_GE(rejoin.playedS, Server::BattlePace::TurnS)
        << "he is taken to where the battle stands";
    EXPECT_EQ(Segment(back, 1), first);
    EXPECT_EQ(Segment(back, 2), second);
    back.Send("bact|1|21|hold course");
    back.Send("bact|2|22|hold course");
    EXPECT_EQ(Segment(back, 3), fought[2]);
    EXPECT_THAT(fought[0], testing::Eq(first));
}

// An arena battle is kept as a world battle is, and its client comes back to it with its key.
TEST(Program, AnArenaBattleGoesOnAfterAKill) {
    ServerProcess server;
    server.Start();
    LineClient arena(server.Host());
    arena.Send("arena_hello|253");
    arena.Await(Wire::ArenaOk::Key);
    arena.Send("arena_start|1");
    const auto kept = arena.Await<Wire::ArenaKept>();
    Segment(arena, 1);
    arena.Send("bc_cmd|doc|2|1|0");
    arena.Send("bact|1|11|hold course");
    const std::string second = Segment(arena, 2);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    server.Signal(SIGKILL);

    const std::vector<std::string> fought = FoughtAgainAsSaved(server, kept.battle);
    EXPECT_EQ(fought[1], second) << "the order was saved with the turn that it acts from";

    server.Start();
    LineClient stranger(server.Host());
    stranger.Send("arena_hello|253");
    stranger.Await(Wire::ArenaOk::Key);
    stranger.Send(Format("arena_back|{0}|{1}|0", kept.battle, std::string(32, '0')));
    LineClient back(server.Host());
    back.Send("arena_hello|253");
    back.Await(Wire::ArenaOk::Key);
    back.Send(Format("arena_back|{0}|{1}|1", kept.battle, kept.key));
    // Only what it lacks.
    EXPECT_EQ(back.Await<Wire::BattleSegment>().number, 2);
    EXPECT_EQ(back.Last<Wire::BattleSegment>().json, second);
    back.Send("bact|2|22|hold course");
    EXPECT_EQ(Segment(back, 3), fought[2]);
    EXPECT_EQ(stranger.Line(Wire::BattleSegment::Key), "") << "a wrong key is given nothing";
}

}  // namespace
}  // namespace Korvane
