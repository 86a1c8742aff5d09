// The real program, over real sockets.
#include "core/clock.h"
#include "core/format.h"
#include "core/random.h"
#include "core/text.h"
#include "navigation/fog_grid.h"
#include "net/http_client.h"
#include "protocol/chat_lines.h"
#include "protocol/fleet_lines.h"
#include "protocol/port_lines.h"
#include "protocol/sea_lines.h"
#include "protocol/snapshot_line.h"
#include "server/store.h"
#include "support/line_client.h"
#include "support/raw_peer.h"
#include "support/scene.h"
#include "support/server_process.h"

#include <gmock/gmock.h>
#include <signal.h>

#include <chrono>
#include <map>
#include <thread>

namespace Korvane {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::MatchesRegex;
using testing::Pair;
using testing::StartsWith;
using Wire::Snapshot;

// Host() holds address and port together, so the path is simply appended. A page that is not
// served comes back as a response with its status, which the tests compare with 404.
Net::HttpResponse Get(const ServerProcess& server, const std::string& path) {
    return Net::Fetch({.url = "https://" + server.Host() + path});
}

// The good must be among the market's quotes, because the result of the search is used without
// comparing it with the end.
int StockOf(const Wire::Market& market, std::string_view good) {
    return std::ranges::find(market.quotes, good, &Wire::Quote::good)->stock;
}

// A good that is not listed in the hold counts as 0, so the caller need not tell an empty hold
// from a missing entry.
int Held(const LineClient& client, std::string_view good) {
    for (const auto& [id, units] : client.Last<Wire::State>().cargo) {
        if (id == good) return units;
    }
    return 0;
}

// The try block is the whole body: Start throws when the server fails to come up, and the message
// becomes the result. Should it start after all, the returned words contain none of the expected
// reasons, so the caller's check fails.
std::string WhyItWillNotStart(ServerProcess& server) try {
    server.Start();
    return "it started";
} catch (const std::runtime_error& failure) {
    return failure.what();
}

// Follows one new player from registering to arriving in another port, and pins down the exact
// text of many lines. The time scale of 10 makes the world run faster, so the voyage fits into a
// test.
TEST(Program, ServesAFirstConnection) {
    ServerProcess server({"--time-scale", "10"});
    server.Start();
    LineClient ana(server.Host());
    ana.Send("reg|253");
    const std::string account = ana.Await("acct");
    ASSERT_THAT(account, MatchesRegex("acct\\|1\\|[0-9a-f]{32,}"));
    // Dropping the five characters of "acct|" leaves the account's number and its key, still
    // joined by a bar, just as auth expects them.
    ana.Send("auth|253|" + account.substr(5));
    ana.Send("hello|Captain|portuguese|2");
    ana.Await("chars");
    // Compares everything read so far, so a line too many, a line missing or a changed order fails
    // here.
    EXPECT_THAT(ana.read,
                testing::ElementsAre(account, "authok|", "welcome|", "used|", "chars|-;-;-"));

    ana.Send("start|portuguese||Ana Reis|1");
    const auto first = ana.Await<Snapshot>();
    EXPECT_EQ(first.seq, 1);
    EXPECT_EQ(first.status.gold, 6000);
    EXPECT_EQ(first.status.dock, "lisboa");
    // The ship's own position must already be uncovered in the fog that a new captain receives.
    EXPECT_TRUE(FogGrid::Decode(ana.Last<Wire::FogOfWar>().payload).Seen(first.status.pos));
    EXPECT_THAT(ana.Line("rep"), StartsWith("rep|0|0|portuguese~0~0~100~;"));
    EXPECT_THAT(ana.Line("state"), StartsWith("state|900001|Ana Reis||carrack:"));
    EXPECT_THAT(ana.Line("me"), MatchesRegex("me\\|0\\|1\\|Ana Reis\\|.*\\|3\\|900001"));
    EXPECT_EQ(ana.Line("cars"), "cars|");
    EXPECT_EQ(ana.Line("vis"), "vis|lisboa");
    EXPECT_EQ(ana.Last<Wire::Market>().quotes.size(), 64u);
    ana.Send("ping|12034");
    // The last field: the yards list the ships that are only to be looked at.
    EXPECT_THAT(ana.Await("pong"), MatchesRegex("pong\\|12034\\|.*\\|1\\|48\\|1"));

    EXPECT_EQ(ana.Act("Buy|fish|10"), "");
    EXPECT_THAT(ana.Line("state"), StartsWith("state|900001|Ana Reis|fish:10|"));
    // The price is taken from the purse, not from the market's quote: it is the 6000 he began with
    // less the gold in the next snapshot.
    const std::int64_t paid = 6000 - ana.Await<Snapshot>().status.gold;
    EXPECT_GT(paid, 0);
    // The average is a whole number: if ten fish cost 123, it is 12 against 12.3, within the half
    // allowed.
    EXPECT_NEAR(ana.Last<Wire::State>().avgCost.at(0).second, paid / 10.0, 0.5);
    // The average is rounded; the sum is what left the purse, to the piece, after a second lot too.
    EXPECT_THAT(ana.Last<Wire::State>().paid, ElementsAre(Pair("fish", paid)));
    EXPECT_EQ(ana.Act("Buy|fish|7"), "");
    // Counted from the first 6000 again, so it covers both lots, 17 fish.
    const std::int64_t paidBoth = 6000 - ana.Await<Snapshot>().status.gold;
    EXPECT_THAT(ana.Last<Wire::State>().paid, ElementsAre(Pair("fish", paidBoth)));
    EXPECT_EQ(ana.Act("Sell|wine|5"), "There is no such good in the hold.");

    ana.Send("leave");
    // The ship must be out of port before it is told to sail.
    ana.AwaitWhere<Snapshot>([](const auto& snap) { return snap.status.dock.empty(); });
    ana.Send("sail|ceuta");
    ana.AwaitWhere<Wire::Route>([](const auto& route) { return !route.points.empty(); });
    ana.Send("mode|3");
    // Waits for the ship to gather way, so the checks on the voyage below are made while it is
    // truly sailing.
    const auto underWay =
        ana.AwaitWhere<Snapshot>([](const auto& snap) { return snap.status.helm->throttle > 0.9; });
    EXPECT_TRUE(underWay.status.voyage->autopilot);
    EXPECT_EQ(underWay.status.voyage->destination, "ceuta");
    const auto arrived =
        ana.AwaitWhere<Snapshot>([](const auto& snap) { return !snap.status.dock.empty(); });
    EXPECT_EQ(arrived.status.dock, "ceuta");
    EXPECT_FALSE(arrived.status.voyage->autopilot);
    // On arrival the route is sent again with no points, which clears it from the player's map.
    EXPECT_EQ(ana.Line("rt"), "rt|0|");
    EXPECT_THAT(ana.Line("mkt"), StartsWith("mkt|ceuta|"));
}

// Covers both sides of the web pages: what is published and what must answer 404, including names
// of files that do exist in the server's folder.
TEST(Program, AnswersItsPagesAndNoOthers) {
    ServerProcess server;
    server.Start();
    EXPECT_EQ(Get(server, "/version_world").body, "253|world.apk");
    // The query after the question mark must not keep the page from being found.
    EXPECT_EQ(Get(server, "/world_version.txt?t=1").body, "253");
    EXPECT_EQ(Get(server, "/online").body, "0");
    EXPECT_THAT(Get(server, "/terms?lang=en").body, HasSubstr("terms of play"));
    EXPECT_THAT(Get(server, "/privacy").body, HasSubstr("privacy"));
    // The file must arrive byte for byte as it lies in the assets folder.
    EXPECT_EQ(Get(server, "/content/manifest.json").body,
              ReadFile(AssetsFolder() / "content/manifest.json"));
    // In a path %2e stands for a dot and %2f for a slash, so "/content/%2e%2e/ports.json" decodes
    // to "/content/../ports.json", outside the content folder. Folders themselves are not listed
    // either.
    for (const char* path : {"/", "/content/", "/content/tiles", "/content/%2e%2e/ports.json",
                             "/content/..%2fports.json", "/content/%2fetc/passwd", "/world.db"}) {
        EXPECT_EQ(Get(server, path).status, 404) << path;
    }
    using std::filesystem::perms;
    // The key and the world's files may be read and written by their owner and by nobody else. The
    // -wal file is checked as well, because SQLite keeps recent changes there before they reach
    // world.db.
    for (const char* secret : {"server.key", "world.db", "world.db-wal"}) {
        EXPECT_EQ(status(server.Folder() / secret).permissions(),
                  perms::owner_read | perms::owner_write);
    }
}

TEST(Program, TwoCaptainsShareOneWorld) {
    ServerProcess server;
    server.Start();
    LineClient ana(server.Host());
    LineClient rui(server.Host());
    ana.StartCaptain("Ana");
    rui.StartCaptain("Rui");

    // Taken from Rui's own market before Ana buys, so the drop he is shown later can come only
    // through the shared world.
    const int stock = StockOf(rui.Last<Wire::Market>(), "fish");
    ASSERT_EQ(ana.Act("Buy|fish|40"), "");
    // Ana buys 40, but a drop of 35 is enough, because the stock may recover a little before Rui
    // is told. From 500, he must see 465 or less.
    rui.AwaitWhere<Wire::Market>(
        [&](const auto& market) { return StockOf(market, "fish") <= stock - 35; });

    ASSERT_EQ(ana.Act("ChatSend|g|0|Fair winds"), "");
    EXPECT_EQ(rui.Await<Wire::ChatMessage>().text, "Fair winds");

    ana.Send("leave");
    rui.Send("leave");
    // Lives outside the predicate because it must last from one snapshot to the next. The first
    // sighting compares the position with itself, gives 0 and waits on; a later one more than 1
    // away shows that Rui sees Ana move.
    std::optional<Vec2> firstSeenAt;
    rui.AwaitWhere<Snapshot>([&](const Snapshot& snap) {
        // 900001 is the number of the first captain made in a new world, here Ana.
        const auto row = std::ranges::find(*snap.contacts, 900001, &Wire::ContactRow::number);
        if (row == snap.contacts->end()) return false;
        EXPECT_EQ(row->name, "Ana");
        firstSeenAt = firstSeenAt.value_or(row->pos);
        return Distance(row->pos, *firstSeenAt) > 1;
    });
    EXPECT_EQ(Get(server, "/online").body, "2");
}

// One order is in flight at each kill. Each moves goods and gold together, so the two must agree.
TEST(Program, KeepsEveryAcknowledgedActionThroughKills) {
    constexpr int Kills = 50;
    // The world runs at a hundredth of its speed, so the market hardly changes by itself and the
    // fish can be counted across lives.
    ServerProcess server({"--time-scale", "0.01"});
    // The scene is written once, before the first start; every later life continues from what the
    // killed one left on disk.
    const std::string authLine = Wire::Write(PrepareScene(server.Folder(), R"({
        "captain": {"gold": 100000}, "ports": {"lisboa": {"goods": {"fish": [5000, 5, 1]}}}})"));
    // A fixed seed gives the same delays in each run, though where a kill lands still depends on
    // the machine.
    Random random(7);
    int acknowledged = 0;
    std::optional<int> allFish;
    // One life more than Kills: the first checks the untouched scene, and each later one checks
    // what the kill before it left.
    for (int kill = 0; kill <= Kills; ++kill) {
        server.Start();
        LineClient ana(server.Host());
        ana.Resume(authLine);
        const int held = Held(ana, "fish");
        // The order in flight at the kill may have been saved without its answer getting out.
        // After 12 acknowledged purchases, 12 or 13 fish are right; 11 would be a lost promise and
        // 14 an order carried out twice.
        ASSERT_THAT(held, testing::AnyOf(acknowledged, acknowledged + 1)) << "after kill " << kill;
        // Fish only move between market and hold, so their sum must hold steady whichever side of
        // a purchase the kill fell on.
        const int fish = held + StockOf(ana.Last<Wire::Market>(), "fish");
        // The market melts towards its usual stock, but by less than a fish in a life.
        ASSERT_THAT(fish, testing::AnyOf(allFish.value_or(fish), allFish.value_or(fish) - 1));
        allFish = fish;
        const std::int64_t spent = 100000 - ana.Last<Snapshot>().status.gold;
        const auto costs = ana.Last<Wire::State>().avgCost;
        // The average is rounded, so the gold spent may differ from it by up to one piece for each
        // fish. With no fish held the allowance is 0, and not a single piece may be missing.
        ASSERT_NEAR(spent, costs.empty() ? 0 : held * costs[0].second, held);
        // Closes a gap in the check above: with an average of 1, the allowance alone would let
        // fish pass that had cost nothing.
        ASSERT_GE(spent, held);

        // Starts again from what really survived, so an unanswered purchase that was saved is not
        // counted as an extra one in the next life.
        acknowledged = held;
        // The thread is joined at the end of each round, so the kill has been sent before the next
        // Start. The delay is drawn here, before the thread begins, so the generator is used by
        // one thread alone.
        const std::jthread killer([&server, delay = random.Next(150)] {
            std::this_thread::sleep_for(std::chrono::milliseconds(delay));
            server.Signal(SIGKILL);
        });
        try {
            // Each purchase waits for its answer, so at most one order is open when the server
            // dies.
            while (ana.Act("Buy|fish|1").empty())
                ++acknowledged;
        } catch (const std::runtime_error&) {
            // The connection has died with the server.
        }
    }
    // Makes sure that the test had something to lose: had the kills all come before the first
    // purchase, the checks above would pass without proving anything.
    EXPECT_GT(acknowledged, Kills / 2);
}

// Each chat line is numbered by the world. One that a player has been shown must come back with its
// number after the kill, and no later line may take that number.
TEST(Program, KeepsEveryLineThatWasHeardThroughKills) {
    constexpr int Kills = 20;
    ServerProcess server;
    server.Start();
    // The client is a temporary that disconnects at the end of the statement; only the auth line
    // is kept, for resuming in each life.
    const std::string anasAuth = LineClient(server.Host()).StartCaptain("Ana");
    const std::string ruisAuth = LineClient(server.Host()).StartCaptain("Rui");
    std::map<std::int64_t, std::string> heard;  // by number
    // One message may carry several lines, so it is split first; lines that are not chat are
    // passed over.
    const auto chatIn = [](const LineClient& client) {
        std::vector<Wire::ChatMessage> lines;
        for (const std::string& message : client.read) {
            for (const std::string_view line : Wire::Fields(message, '\n')) {
                if (auto chat = Wire::Read<Wire::ChatMessage>(line)) lines.push_back(*chat);
            }
        }
        return lines;
    };
    Random random(11);
    for (int kill = 0; kill <= Kills; ++kill) {
        // The server is already running in the first round, because the two captains had to be
        // created before the loop.
        if (kill > 0) server.Start();
        LineClient ana(server.Host());
        LineClient rui(server.Host());
        ana.Resume(anasAuth);
        rui.Resume(ruisAuth);
        rui.Act("ChatHistory");
        std::map<std::int64_t, std::string> history;
        for (const Wire::ChatMessage& line : chatIn(rui)) {
            history[line.seq] = line.text;
        }
        // Looks only for what Rui was shown. Further lines in the history are no fault: they may
        // have been saved just before the kill and never have reached him.
        for (const auto& [seq, text] : heard) {
            ASSERT_EQ(ValueOr(history, seq), text) << "after kill " << kill;
        }

        // Forgets the history just read; otherwise its lines would be taken below for new ones and
        // reported as numbers given twice.
        rui.read.clear();
        const std::jthread killer([&server, delay = random.Next(300)] {
            std::this_thread::sleep_for(std::chrono::milliseconds(delay));
            server.Signal(SIGKILL);
        });
        try {
            // Has no end of its own: Act throws when the connection dies, and that is the way out.
            for (int line = 0;; ++line) {
                ana.Act(Format("ChatSend|g|0|Line {0} of life {1}", line, kill));
            }
        } catch (const std::runtime_error&) {
            // The connection has died with the server.
        }
        // Rui reads until his connection closes, so that lines already on their way to him at the
        // kill are counted as heard.
        rui.AwaitClose();
        for (const Wire::ChatMessage& line : chatIn(rui)) {
            // An insertion fails if the number was heard before, in this life or an earlier one,
            // so a counter set back by a kill is caught here.
            ASSERT_TRUE(heard.try_emplace(line.seq, line.text).second)
                << "a number given twice: " << line.seq;
        }
    }
    EXPECT_GT(heard.size(), Kills);
}

TEST(Program, CutsOffAFloodAndServesTheRest) {
    ServerProcess server;
    server.Start();
    LineClient ana(server.Host());
    LineClient flooder(server.Host());
    LineClient giant(server.Host());
    ana.StartCaptain("Ana");
    flooder.StartCaptain("Flood");
    // Sent without waiting for answers, unlike Act, so the orders pile up at the server.
    for (int line = 0; line < 20'000; ++line) {
        flooder.Send(Format("act|{0}|ChatHistory", line));
    }
    // A single message of 1,048,576 characters, from a connection that has not even registered.
    giant.Send(std::string(1 << 20, 'x'));
    // Ana is served once while the others misbehave and once more after both have been cut off.
    EXPECT_EQ(ana.Act("Buy|fish|1"), "");
    flooder.AwaitClose();
    giant.AwaitClose();
    EXPECT_EQ(ana.Act("Buy|fish|1"), "");
}

// Each of its requests for the chat's history is answered with the hundred lines kept, 30 kB.
TEST(Program, CutsOffAPlayerWhoNeverReadsAndServesTheRest) {
    ServerProcess server;
    const std::string deafAuth = Wire::Write(PrepareScene(server.Folder(), R"({"name": "Deaf"})"));
    {
        // The store is opened in a block of its own, so that it is closed again before the server
        // opens the same file.
        Server::Store store(server.Folder() / Server::Store::FileName);
        for (int seq = 1; seq <= 100; ++seq) {
            // Each text has the greatest length allowed, so that one answer is as large as it can
            // be and unread data mounts up quickly.
            const Wire::ChatMessage message{.seq = seq,
                                            .from = 900002,
                                            .name = "Rui",
                                            .text = std::string(Wire::ChatMaxLen, 'o')};
            store.AddChatLine(seq, Wire::Write(message), 1000);
        }
    }
    server.Start();
    LineClient ana(server.Host());
    ana.StartCaptain("Ana");
    // Host() is "address:port", and the raw peer needs just the number after the colon.
    RawPeer deaf(std::stoi(server.Host().substr(server.Host().find(':') + 1)));
    // Logs in by hand with the three lines a returning player sends; the answers are left unread,
    // which is the point of this peer.
    for (const std::string& line :
         {deafAuth, std::string("hello|Deaf|portuguese|2"), std::string("pick|1")}) {
        deaf.Text(line);
    }
    ana.AwaitWhere<Snapshot>([&](const Snapshot&) { return Get(server, "/online").body == "2"; });

    // About once a step, which is as often as the server answers it.
    std::atomic<int> asked = 0;
    // At the end of the test the thread is asked to stop and joined before the peer and the
    // counter it uses are destroyed, because it is declared after them.
    const std::jthread asking([&](const std::stop_token& stop) {
        while (!stop.stop_requested()) {
            deaf.Text(Format("act|{0}|ChatHistory", ++asked));
            std::this_thread::sleep_for(std::chrono::milliseconds(40));
        }
    });
    double worstGap = 0;
    const Stopwatch waited;
    // Keeps the longest wait between two of Ana's snapshots: exchange stores the present time and
    // hands back the previous one, so snapshots at 1.00 and 1.25 seconds give 0.25. The loop ends
    // when the deaf player is dropped, or after a minute, when the next check fails.
    for (double last = 0; Get(server, "/online").body == "2" && waited.Seconds() < 60;) {
        ana.Await<Snapshot>();
        worstGap = Max(worstGap, waited.Seconds() - std::exchange(last, waited.Seconds()));
    }
    EXPECT_EQ(Get(server, "/online").body, "1") << "after " << asked << " requests";
    EXPECT_THAT(server.Output(), HasSubstr("The peer does not read"));
    // Snapshots come four times a second; the bound is loose for a busy machine.
    EXPECT_LT(worstGap, 2.0);
    EXPECT_EQ(ana.Act("Buy|fish|1"), "");
}

// An orderly stop must save the voyage as well as the captain. The test waits for the autopilot
// first, since an order not yet taken up could not be saved.
TEST(Program, SavesAVoyageWhenAskedToStop) {
    ServerProcess server;
    server.Start();
    LineClient ana(server.Host());
    const std::string authLine = ana.StartCaptain("Ana");
    ana.Send("sail|ceuta");
    ana.AwaitWhere<Snapshot>([](const auto& snap) { return snap.status.voyage->autopilot; });
    server.Stop();

    server.Start();
    LineClient again(server.Host());
    again.Resume(authLine);
    EXPECT_EQ(again.Last<Snapshot>().status.voyage->destination, "ceuta");
}

TEST(Program, TellsItsPlayersWhenItStops) {
    ServerProcess server;
    server.Start();
    LineClient ana(server.Host());
    ana.StartCaptain("Ana");
    server.Signal(SIGTERM);
    // The warning must come before the connection closes, so that the player's program can tell a
    // restart from a lost line.
    EXPECT_EQ(ana.Await("reboot"), "reboot|1");
    ana.AwaitClose();
}

TEST(Program, RefusesAFolderInUseOrDamaged) {
    ServerProcess first;
    first.Start();
    const Path output = first.Folder() / "second.txt";
    {
        // Port 0 lets the system pick a free one, so the second server can fail only over the
        // folder, not over the address.
        ChildProcess second(ProgramFolder().parent_path() / "bin/ellowmere-server",
                            {"--data", first.Folder(), "--listen", "127.0.0.1:0"}, output);
        // Waits at most 30 seconds, so a second server that wrongly keeps running fails the check
        // on its output and does not hang the test.
        for (const Stopwatch waited; second.Running() && waited.Seconds() < 30;) {
            std::this_thread::yield();
        }
    }
    EXPECT_THAT(ReadFile(output), StartsWith("Another server is running in "));
    // The first server must let go of the folder before its database is read and replaced below.
    first.Stop();

    const Path file = first.Folder() / "world.db";
    const std::string sound = ReadFile(file);
    // An SQLite file keeps its user version in four bytes from offset 60, the highest first, so
    // offset 63 is the lowest. Writing 0x7F there turns a small version into 127, far above what
    // this program knows.
    constexpr int LastByteOfVersion = 63;
    const std::pair<std::string, const char*> cases[] = {
        {"This is no database at all, however long it goes on.", "not a database"},
        {sound.substr(0, sound.size() / 2), "malformed"},
        {std::string(sound).replace(LastByteOfVersion, 1, "\x7F"), "newer version"}};
    for (const auto& [content, reason] : cases) {
        WriteFileAtomic(file, content);
        EXPECT_THAT(WhyItWillNotStart(first), HasSubstr(reason));
        // Refusing must leave the file untouched, so that its owner can still rescue it.
        // EXPECT_TRUE keeps a whole binary database out of the failure message, where EXPECT_EQ
        // would print it.
        EXPECT_TRUE(ReadFile(file) == content) << reason;
    }
}

}  // namespace
}  // namespace Korvane
