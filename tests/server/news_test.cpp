// What the players are told when their news is made on several threads: the same as on one, and
// nothing that the disk does not hold.
#include "core/format.h"
#include "protocol/snapshot_line.h"
#include "server/game_server.h"
#include "server/pace.h"
#include "server/world_record.h"
#include "support/baked_chart.h"
#include "support/line_client.h"
#include "support/raw_peer.h"
#include "support/scene.h"
#include "support/server_process.h"

#include <gmock/gmock.h>
#include <signal.h>

#include <thread>

namespace Korvane::Server {
namespace {

using Kind = Net::ServerEvent::Kind;

// Captains in the situations that the news tells differently: in port and trading, at sea in
// sight of each other, in a storm, and beside a pirate.
constexpr std::array Scenes{
    R"({"name": "Ana Reis", "port": "lisboa", "captain": {"gold": 50000}})",
    R"({"name": "Bo Lima", "port": "lisboa", "captain": {"gold": 9000}})",
    R"({"name": "Cy Moura", "port": "ceuta"})",
    R"({"name": "Di Faro", "atSea": [38, -11], "heading": 90})",
    R"({"name": "Ed Sousa", "atSea": [38.02, -11.02], "heading": 180})",
    R"({"name": "Fa Brito", "atSea": [38.04, -10.98]})",
    R"({"name": "Gil Souto", "atSea": [44, -14], "stormWaves": 8})",
    R"({"name": "Hal Costa", "atSea": [37, -13],
        "fleets": [{"kind": "pirate", "bearing": 0, "distance": 20, "ships": ["xebec"]}]})",
};

// A server on its own copy of a prepared world, stepped by hand, that keeps all that it sends.
class Recorded {
public:
    Recorded(const Path& prepared, int workerCount) {
        std::filesystem::copy(prepared, folder.Root(), std::filesystem::copy_options::recursive);
        server.emplace(RealmOptions{.chart = BakedChart(),
                                    .databaseFile = folder / Store::FileName,
                                    .clock = &clock,
                                    .routeSearches = &TaskPool::Inline(),
                                    .battleTurns = &TaskPool::Inline(),
                                    .workerCount = workerCount},
                       Outlet{[this](Net::ConnectionId id, std::string text) {
                                  if (watch) watch(id, text);
                                  sent[id].push_back(std::move(text));
                              },
                              [](Net::ConnectionId) {}});
    }

    // Connection `i + 1` plays the captain of account `i`.
    void SignIn(const std::vector<Wire::Auth>& accounts) {
        for (int i = 0; i < Count(accounts); ++i) {
            const Net::ConnectionId id = i + 1;
            server->Handle({Kind::Opened, id, "127.0.0.1"});
            Say(id, Wire::Write(accounts[i]));
            Say(id, Wire::Write(Wire::Hello()));
            Say(id, "pick|1");
        }
    }

    void Say(Net::ConnectionId id, std::string line) {
        server->Handle({Kind::Message, id, std::move(line)});
    }

    void Step() {
        clock.Advance(StepSeconds);
        server->Step();
    }

    TempFolder folder;
    ManualClock clock;
    std::map<Net::ConnectionId, std::vector<std::string>> sent;
    std::function<void(Net::ConnectionId, const std::string&)> watch;
    std::optional<GameServer> server;
};

class News : public testing::Test {
protected:
    static void SetUpTestSuite() {
        prepared.emplace();
        for (const char* scene : Scenes) {
            accounts.push_back(PrepareScene(prepared->Root(), scene));
        }
    }
    static void TearDownTestSuite() { prepared.reset(); }

    // What the players do, the same in every run: trade, sail, steer and chat, each at his turn.
    static void Play(Recorded& run, int seconds) {
        for (int step = 0; step < seconds * StepsPerSecond; ++step) {
            const int second = step / StepsPerSecond;
            switch (step % StepsPerSecond) {
                case 0: run.Say(1, Format("act|{0}|Buy|fish|1", second)); break;
                case 3: run.Say(2, Format("act|{0}|Buy|grain|2", second)); break;
                case 5: run.Say(4, Format("turn|{0:0.#}", second % 3 - 1)); break;
                case 7: run.Say(5, "mode|1"); break;
                case 11: run.Say(6, Format("act|{0}|ChatSend|g|0|Bearing {0}", second)); break;
            }
            if (step == 40) run.Say(3, "sail|lisboa");
            if (step == 60) run.Say(2, "leave");
            run.Step();
        }
    }

    static inline std::optional<TempFolder> prepared;
    static inline std::vector<Wire::Auth> accounts;
};

TEST_F(News, EachPlayerIsToldTheSameLinesInTheSameOrderOnManyThreadsAsOnOne) {
    constexpr int Seconds = 40;
    Recorded alone(prepared->Root(), 0);
    Recorded shared(prepared->Root(), 4);
    for (Recorded* run : {&alone, &shared}) {
        run->SignIn(accounts);
        Play(*run, Seconds);
    }
    ASSERT_EQ(alone.sent.size(), Scenes.size());
    for (const auto& [id, told] : alone.sent) {
        const std::vector<std::string>& toldShared = shared.sent[id];
        // At least a snapshot for each quarter of a second.
        EXPECT_GT(Count(told), Seconds * 4) << id;
        const auto [first, firstShared] = std::ranges::mismatch(told, toldShared);
        EXPECT_TRUE(first == told.end() && firstShared == toldShared.end())
            << "connection " << id << " at message " << first - told.begin() << " of "
            << told.size() << ": alone\n"
            << (first == told.end() ? "(none)" : *first) << "\nshared\n"
            << (firstShared == toldShared.end() ? "(none)" : *firstShared);
    }
}

// The records are taken on the workers, each captain's as its text: what is on the disk must not
// depend on how many there are.
TEST_F(News, EachRecordIsSavedTheSameOnManyThreadsAsOnOne) {
    Recorded alone(prepared->Root(), 0);
    Recorded shared(prepared->Root(), 4);
    for (Recorded* run : {&alone, &shared}) {
        run->SignIn(accounts);
        Play(*run, 20);
        // Everything, as at a stop, so that the idle ports and captains are compared too.
        run->server->realm.saver.MarkEverything();
        run->Step();
    }
    Store aloneDisk(alone.folder / Store::FileName);
    Store sharedDisk(shared.folder / Store::FileName);
    for (const Wire::Auth& account : accounts) {
        const std::vector<CaptainRow> rows = aloneDisk.CaptainsOf(std::stoll(account.id));
        const std::vector<CaptainRow> rowsShared = sharedDisk.CaptainsOf(std::stoll(account.id));
        ASSERT_EQ(rows.size(), 1u);
        ASSERT_EQ(rowsShared.size(), 1u);
        EXPECT_EQ(rows[0].gold, rowsShared[0].gold) << rows[0].name;
        EXPECT_EQ(rows[0].record, rowsShared[0].record) << rows[0].name;
    }
    std::vector<std::string> keys = {std::string(WorldKey)};
    for (const PortData& port : alone.server->realm.sim.ports) {
        keys.push_back(PortKey(port));
    }
    int saved = 0;
    for (const std::string& key : keys) {
        const std::optional<std::string> record = aloneDisk.WorldRecord(key);
        saved += record.has_value();
        EXPECT_EQ(record, sharedDisk.WorldRecord(key)) << key;
    }
    // The world and every port with a market of its own.
    EXPECT_GT(saved, Count(keys) / 2);
}

// Each snapshot is read against the captain's row at the moment that it is sent.
TEST_F(News, NoSnapshotShowsGoldThatIsNotOnTheDisk) {
    Recorded run(prepared->Root(), 4);
    std::optional<Store> disk;
    std::map<Net::ConnectionId, AccountId> accountOf;
    int compared = 0;
    run.watch = [&](Net::ConnectionId id, const std::string& text) {
        const auto snapshot = Wire::Read<Wire::Snapshot>(text);
        if (!snapshot || !disk) return;
        const std::vector<CaptainRow> rows = disk->CaptainsOf(accountOf.at(id));
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(snapshot->status.gold, rows[0].gold) << rows[0].name;
        ++compared;
    };
    run.SignIn(accounts);
    disk.emplace(run.folder / Store::FileName);
    for (int i = 0; i < Count(accounts); ++i) {
        accountOf[i + 1] = std::stoll(accounts[i].id);
    }
    Play(run, 20);
    EXPECT_GT(compared, 20 * 4 * Count(accounts) / 2);
}

// Over real sockets: players whose connections go while their news is on its way, unread, and a
// stop while the others are being told theirs, cost no one his game or his save.
TEST(NewsOverSockets, ADropOrAStopInTheMiddleOfSendingLosesNothing) {
    using testing::HasSubstr;
    using testing::Not;
    constexpr int Kept = 4;
    constexpr int Dropped = 12;
    ServerProcess server;
    std::vector<std::string> authLines;
    for (int i = 0; i < Kept + Dropped; ++i) {
        const std::string scene =
            i % 2 == 0 ? Format(R"({{"name": "Captain {0}", "port": "lisboa"}})", i)
                       : Format(R"({{"name": "Captain {0}", "atSea": [38, {1:0.00}]}})", i,
                                -11 - 0.01 * i);
        authLines.push_back(Wire::Write(PrepareScene(server.Folder(), scene)));
    }
    server.Start();
    const int port = std::stoi(server.Host().substr(server.Host().find(':') + 1));

    std::deque<LineClient> kept;
    for (int i = 0; i < Kept; ++i) {
        kept.emplace_back(server.Host()).Resume(authLines[i]);
    }
    // These never read, so that what they are sent waits in the server when they go.
    std::deque<RawPeer> deaf;
    for (int i = Kept; i < Kept + Dropped; ++i) {
        RawPeer& peer = deaf.emplace_back(port);
        peer.Text(authLines[i]);
        peer.Text(Wire::Write(Wire::Hello()));
        peer.Text("pick|1");
    }
    while (!deaf.empty()) {
        for (LineClient& client : kept) {
            client.Await<Wire::Snapshot>();
        }
        deaf.pop_front();
    }
    EXPECT_EQ(kept.front().Act("Buy|fish|1"), "");

    server.Signal(SIGTERM);
    for (LineClient& client : kept) {
        EXPECT_EQ(client.Await("reboot"), "reboot|1");
        client.AwaitClose();
    }
    server.Stop();
    EXPECT_THAT(server.Output(), HasSubstr("stopped after"));
    EXPECT_THAT(server.Output(), Not(HasSubstr("Sanitizer")));

    server.Start();
    for (const int i : {0, Kept, Kept + Dropped - 1}) {
        LineClient again(server.Host());
        again.Resume(authLines[i]);
        EXPECT_EQ(again.Last<Wire::Snapshot>().status.name, Format("Captain {0}", i));
    }
}

}  // namespace
}  // namespace Korvane::Server
