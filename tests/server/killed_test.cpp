// The real program, killed at once after it has shown a change that the world made by itself: after
// the restart the captain must be as he was shown.
#include "core/format.h"
#include "core/text.h"
#include "protocol/action_lines.h"
#include "protocol/fleet_lines.h"
#include "protocol/notice_lines.h"
#include "protocol/reputation_line.h"
#include "protocol/snapshot_line.h"
#include "server/store.h"
#include "support/line_client.h"
#include "support/scene.h"
#include "support/server_process.h"

#include <gmock/gmock.h>
#include <signal.h>

#include <chrono>
#include <thread>

namespace Korvane {
namespace {

using Wire::Snapshot;

int FishIn(const Wire::State& state) {
    const auto fish = std::ranges::find(state.cargo, "fish", &std::pair<std::string, int>::first);
    return fish == state.cargo.end() ? 0 : fish->second;
}

class Killed : public testing::Test {
protected:
    // Prepares the scene before the first start, and plays its captain.
    LineClient& Play(const char* scene) {
        authLine = Wire::Write(PrepareScene(server.Folder(), scene));
        return Resume();
    }

    // Kills the server the moment that the last line has been read, starts it again, and plays
    // the same captain.
    LineClient& KillAndResume() {
        server.Signal(SIGKILL);
        return Resume();
    }

    static float HullOf(const Wire::State& state) { return state.ships.at(0).hull; }

    LineClient& Resume() {
        client.reset();
        server.Start();
        client.emplace(server.Host());
        client->Resume(authLine);
        return *client;
    }

    ServerProcess server{{"--time-scale", "10"}};

private:
    std::string authLine;
    std::optional<LineClient> client;
};

TEST_F(Killed, AfterADockingHeLiesInPort) {
    // He began in Lisbon, so his return brings no notice.
    LineClient& ana = Play(R"({"atSea": [38.62, -9.35], "heading": 90})");
    ana.Send("sail|lisboa");
    ana.Send("mode|3");
    ana.AwaitWhere<Snapshot>([](const Snapshot& snap) { return snap.status.dock == "lisboa"; });
    EXPECT_EQ(KillAndResume().Last<Snapshot>().status.dock, "lisboa");
}

TEST_F(Killed, AfterLeavingPortHeIsAtSea) {
    LineClient& ana = Play(R"({"port": "lisboa"})");
    ana.Send("leave");
    ana.AwaitWhere<Snapshot>([](const Snapshot& snap) { return snap.status.dock.empty(); });
    EXPECT_EQ(KillAndResume().Last<Snapshot>().status.dock, "");
}

// The first damage comes with a warning, which is saved with it; what follows is shown only in
// the blocks.
TEST_F(Killed, AStormsDamageStaysDone) {
    LineClient& ana = Play(R"({"atSea": [38, -20], "stormWaves": 9, "profile": {"stormRule": 2}})");
    const float whole = HullOf(ana.Last<Wire::State>());
    float shown = whole;
    for (int block = 0; block < 3 || shown == whole; ++block) {
        shown = HullOf(ana.Await<Wire::State>());
    }
    ASSERT_LT(shown, whole);
    const float now = HullOf(KillAndResume().Last<Wire::State>());
    EXPECT_LE(now, shown);
    EXPECT_GT(now, shown - 0.01f) << "more than a step's damage between the kill and the block";
}

// A fine runs out with the world's clock, and the nation's ports open to him.
TEST_F(Killed, APortThatOpenedStaysOpen) {
    LineClient& ana = Play(R"({"port": "lisboa", "world": {"day": 3},
                               "captain": {"fineUntil": {"spanish": 3.1}}})");
    const auto closed = [](const Wire::Reputation& line) { return line.rows.at("spanish").closed; };
    ASSERT_TRUE(closed(ana.Last<Wire::Reputation>()));
    ana.AwaitWhere<Wire::Reputation>([&](const auto& line) { return !closed(line); });
    EXPECT_FALSE(closed(KillAndResume().Last<Wire::Reputation>()));
}

// Each buy is sent as soon as the one before is answered, so that it is handled while the step
// that answered it may still be committing; killed at once after an answer, the server has kept
// every buy that it answered and every hold that it showed.
TEST_F(Killed, WhatWasAnsweredOrShownIsKeptThoughStepsOverlapTheirCommits) {
    LineClient* ana = &Play(R"({"captain": {"gold": 1000000}})");
    std::int64_t seq = 0;
    int answered = 0;
    for (const int buys : {7, 12, 20}) {
        for (int buy = 0; buy < buys; ++buy) {
            ana->Send(Format("act|{0}|Buy|fish|1", ++seq));
            const auto answer = ana->AwaitWhere<Wire::Result>(
                [&](const Wire::Result& result) { return result.seq == seq; });
            ASSERT_EQ(answer.error, "") << seq;
            ++answered;
        }
        // One more that may be under way at the kill.
        ana->Send(Format("act|{0}|Buy|fish|1", ++seq));
        const int shown = FishIn(ana->Last<Wire::State>());
        ana = &KillAndResume();
        const int kept = FishIn(ana->Last<Wire::State>());
        EXPECT_GE(kept, answered) << buys;
        EXPECT_GE(kept, shown) << buys;
        EXPECT_LE(kept, answered + 1) << buys;
        answered = kept;
    }
}

// Another program holds the world's file, so that no commit can end however long one waits: the
// step's answer must not come, and when the server is killed meanwhile, what it answered is kept.
TEST_F(Killed, NothingIsAnsweredBeforeItsCommitEnds) {
    LineClient& ana = Play(R"({"captain": {"gold": 1000000}})");
    ASSERT_EQ(ana.Act("Buy|fish|1"), "");
    Server::Database intruder(server.Folder() / Server::Store::FileName);
    for (int tries = 0;; ++tries) {
        try {
            intruder.Run("BEGIN IMMEDIATE");
            break;
        } catch (const Server::StorageError&) {
            // The server's writer holds it for a moment.
            ASSERT_LT(tries, 1000);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ana.Send("act|2|Buy|fish|1");
    ana.AwaitWhere<Wire::Toast>(
        [](const Wire::Toast& toast) { return toast.text.find("save") != std::string::npos; });
    // Some steps more, in which nothing may come of it.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ana.Send("act|3|Buy|fish|1");
    ana.AwaitWhere<Wire::Result>([](const Wire::Result& result) { return result.seq == 3; });
    int answered = 1;
    for (const std::string& message : ana.read) {
        for (const std::string_view line : Split(message, '\n')) {
            const auto result = Wire::Read<Wire::Result>(line);
            if (result && result->seq == 2 && result->error.empty()) ++answered;
        }
    }
    const int shown = FishIn(ana.Last<Wire::State>());
    server.Signal(SIGKILL);
    intruder.Run("ROLLBACK");
    const int kept = FishIn(Resume().Last<Wire::State>());
    EXPECT_GE(kept, answered);
    EXPECT_GE(kept, shown);
}

}  // namespace
}  // namespace Korvane
