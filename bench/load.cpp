// Starts a server on loopback, signs captains in, and has each act once a second: half of them
// trade in their capitals, and half sail about off them. With `--battles N`, N of the captains
// are met at sea by a pirate, attack her as a player does and fight it out, giving an order once
// a second and closing each turn when the client would. Needs the targets `ellowmere-server` and
// `baked`.
//
//   bench_load [--captains N] [--battles N] [--seconds N]
#include "core/clock.h"
#include "core/command_line.h"
#include "core/format.h"
#include "core/json.h"
#include "core/random.h"
#include "core/text.h"
#include "model/career.h"
#include "net/websocket_client.h"
#include "protocol/battle_lines.h"
#include "protocol/port_lines.h"
#include "protocol/session_lines.h"
#include "protocol/snapshot_line.h"
#include "server/live_battles.h"
#include "support/baked_chart.h"
#include "support/percentile.h"
#include "support/scene.h"
#include "support/scene_connection.h"
#include "support/server_process.h"

#include <CLI/CLI.hpp>

#include <fstream>
#include <iostream>
#include <thread>

namespace Korvane {
namespace {

constexpr int MostCaptains = 2000;
constexpr int MostBattles = 50;
constexpr int MostSeconds = 600;
constexpr double SecondsToSignIn = 10;  // for all of them; those steps count too
constexpr double SecondsToSettle = 3;
// For the battles to be prepared and begun, when there are any.
constexpr double SecondsToJoinBattle = Server::BattlePace::PrepareS + 5;

double Now() {
    return Clock::System().Seconds();
}

struct Results {
    double from = 0;  // what was asked before this time does not count
    std::vector<double> answerMs;
    int refused = 0;
    int dropped = 0;
    std::int64_t bytes = 0;
    // Of the battles.
    std::vector<double> segmentS;  // from a turn's close to the next segment
    std::vector<int> liveEachSecond;
    int battlesEnded = 0;
};

// It reads little of what it is sent, so that the machine's time goes to the server.
class LoadCaptain {
public:
    LoadCaptain(const std::string& host, int index)
        : socket("wss://" + host + "/ws"), number(index), random(index) {
        socket.Send("reg|253");
    }

    void Update(Results& results) {
        for (const Net::WebSocketEvent& event : socket.Poll()) {
            if (event.kind == Net::WebSocketEvent::Kind::Closed) ++results.dropped;
            if (event.kind == Net::WebSocketEvent::Kind::Message) Read(event, results);
        }
        if (nextAction && Now() >= *nextAction) {
            *nextAction += 1;
            Act();
        }
    }

    std::size_t Unanswered() const { return askedAt.size(); }

private:
    bool Sails() const { return number % 2 == 1; }

    void Read(const Net::WebSocketEvent& event, Results& results) {
        const std::string& message = event.text;
        if (event.arrivedAt >= results.from) results.bytes += std::ssize(message);
        if (message.starts_with("acct|")) {
            socket.Send("auth|253|" + message.substr(5));
            const std::string_view nation = Career::Crowns[number % Career::Crowns.size()];
            socket.Send(Format("start|{0}||Captain {1}|0", nation, number));
        } else if (message.starts_with("state|") && !nextAction) {
            Begin(message);
        } else if (message.starts_with("res|")) {
            const double asked = askedAt.front();
            askedAt.pop_front();
            if (asked < results.from) return;
            results.answerMs.push_back((event.arrivedAt - asked) * 1000);
            results.refused += !message.ends_with('|');
        }
    }

    void Begin(std::string_view block) {
        nextAction = Now() + random.NextDouble();
        if (Sails()) socket.Send("leave");
        for (const std::string_view line : Split(block, '\n')) {
            for (const Wire::Quote& quote :
                 Wire::Read<Wire::Market>(line).value_or(Wire::Market()).quotes) {
                if (quote.limit->most > 0 && quote.buy < 100) goods.push_back(quote.good);
            }
        }
    }

    void Act() {
        askedAt.push_back(Now());
        ++actions;
        if (actions % 2 == 0) socket.Send("ping|0");
        if (!Sails()) return socket.Send(Format("act|{0}|Buy|{1}|1", actions, random.Pick(goods)));
        socket.Send("mode|1");
        socket.Send(Format("turn|{0:0.##}", random.Range(-1, 1)));
        socket.Send(Format("act|{0}|SetCrewPreset|0|{1}", actions, actions % 4));
    }

    Net::WebSocketClient socket;
    int number;
    Random random;
    std::vector<std::string> goods;
    std::optional<double> nextAction;
    std::int64_t actions = 0;
    std::deque<double> askedAt;
};

// A captain at sea beside a pirate of a few ships, who attacks her as soon as he sees her.
class Duelist {
public:
    Duelist(const std::string& host, const Wire::Auth& account) : connection(host, account) {}

    void Update(Results& results) {
        results.dropped += connection.Poll(
            [&](std::string_view line, double arrivedAt) { Read(line, arrivedAt, results); });
        const double now = Now();
        if (fighting && now >= nextOrder) {
            nextOrder = now + 1;
            connection.Send(Wire::Write(Wire::BattleOrder::Doctrine(-1, ++orders % 3, -1)));
        }
        if (closeTurnAt && now >= *closeTurnAt) {
            closeTurnAt.reset();
            closedAt = now;
            connection.Send(Wire::BattleTurnClose{.segment = segments, .tick = segments}.Write());
        }
    }

    bool Fighting() const { return fighting; }

private:
    void Read(std::string_view text, double arrivedAt, Results& results) {
        const Wire::Fields line(text);
        const std::string_view key = line[0];
        if (key == Wire::Snapshot::Key && !attacking) {
            AttackNearestPirate(Wire::Snapshot::Read(line).value());
        } else if (key == Wire::BattleRefused::Key || key == Wire::BattleCancel::Key) {
            attacking = false;
        } else if (key == Wire::BattlePrep::Key) {
            const int prep = Wire::BattlePrep::Read(line).value().id;
            connection.Send(Wire::BattleChoice{.prep = prep}.Write());
        } else if (key == Wire::BattleHello::Key) {
            connection.Send(Format("bready|{0}", line[1]));
            fighting = true;
        } else if (key == Wire::BattleSegment::Key) {
            if (segments > 0 && closedAt >= results.from) {
                results.segmentS.push_back(arrivedAt - closedAt);
            }
            ++segments;
            using Pace = Server::BattlePace;
            closeTurnAt = arrivedAt + Pace::LeadS + Pace::TurnS - Pace::CloseS;
        } else if (key == Wire::BattleDone::Key) {
            fighting = false;
            closeTurnAt.reset();
            results.battlesEnded += arrivedAt >= results.from;
        }
    }

    void AttackNearestPirate(const Wire::Snapshot& snapshot) {
        const std::vector<Wire::ContactRow> none;
        const Wire::ContactRow* nearest = nullptr;
        for (const Wire::ContactRow& row : snapshot.contacts.value_or(none)) {
            if (row.flag != Wire::ContactFlag::Pirate) continue;
            if (!nearest || Distance(row.pos, snapshot.status.pos) <
                                Distance(nearest->pos, snapshot.status.pos)) {
                nearest = &row;
            }
        }
        if (!nearest) return;
        attacking = true;
        connection.Send(Wire::Write(Wire::BattleAttack{.contact = nearest->number}));
    }

    SceneConnection connection;
    bool attacking = false;
    bool fighting = false;
    int segments = 0;
    int orders = 0;
    double nextOrder = 0;
    double closedAt = 0;
    std::optional<double> closeTurnAt;
};

// Each a captain off the coast of Portugal, out of sight of the others, with a pirate beside him.
// A scene's fleets join the world at the next start, and so at the next scene's, so the last scene
// places every pirate, each beside her own captain.
std::vector<Wire::Auth> PrepareDuelists(const Path& dataFolder, int count) {
    // Far enough apart that no fleet joins another's battle.
    constexpr float FirstLatitude = 36;
    constexpr float LatitudeApart = 1;
    constexpr std::array Longitudes{-14.0f, -20.0f, -26.0f, -32.0f, -38.0f};
    constexpr int Rows = 10;
    // South of him, sailing north past him: within reach for some seconds whatever the load.
    constexpr Vec2 PirateOffset{0, -30};  // map units
    const auto where = [&](int i) {
        return std::array{FirstLatitude + LatitudeApart * static_cast<float>(i % Rows),
                          Longitudes.at(i / Rows)};
    };
    std::vector<Wire::Auth> accounts;
    for (int i = 0; i < count; ++i) {
        Json scene = {{"name", Format("Duelist {0}", i)}, {"atSea", where(i)}};
        if (i == count - 1) {
            const Vec2 last = AtLatLon(where(i)[0], where(i)[1]);
            for (int j = 0; j < count; ++j) {
                const Vec2 away = AtLatLon(where(j)[0], where(j)[1]) + PirateOffset - last;
                scene["fleets"].push_back({{"kind", "pirate"},
                                           {"bearing", glm::degrees(std::atan2(away.x, away.y))},
                                           {"distance", glm::length(away)},
                                           {"heading", 0},
                                           {"ships", {"xebec", "xebec", "sloop"}}});
            }
        }
        accounts.push_back(PrepareScene(dataFolder, scene.dump()));
    }
    return accounts;
}

int PeakMegabytes(pid_t process) {
    constexpr std::string_view Key = "VmHWM:";
    std::ifstream status(Format("/proc/{0}/status", process));
    for (std::string word; status >> word && word != Key;) {
    }
    int kilobytes = 0;
    status >> kilobytes;
    return kilobytes / 1024;
}

void Report(const Results& results, int seconds, std::size_t unanswered) {
    const std::vector<double>& times = results.answerMs;
    std::cout << Format(
        "{0} answers ({1} refusals): median {2:0} ms, 99th percentile {3:0} ms, worst {4:0} ms\n"
        "{5} still unanswered, {6} connections dropped, {7:0.0} MB a second sent\n",
        Count(times), results.refused, Percentile(times, 0.5), Percentile(times, 0.99),
        Percentile(times, 1), unanswered, results.dropped, results.bytes / 1e6 / seconds);
    if (results.liveEachSecond.empty()) return;
    const std::vector<double>& ready = results.segmentS;
    std::cout << Format(
        "live battles: {0} to {1}, {2} ended; {3} segments after their turn's close: median "
        "{4:0.00} s, worst {5:0.00} s\n",
        Percentile(results.liveEachSecond, 0), Percentile(results.liveEachSecond, 1),
        results.battlesEnded, Count(ready), Percentile(ready, 0.5), Percentile(ready, 1));
}

// The duelists are among the captains, and sign in first.
void Run(int count, int battles, int seconds) {
    ServerProcess server;
    const std::vector<Wire::Auth> duelistAccounts = PrepareDuelists(server.Folder(), battles);
    const Stopwatch starting;
    server.Start();
    std::cout << Format("start-up: {0:0} ms\n", starting.Milliseconds());

    const double began = Now();
    Results results{.from = began + SecondsToSignIn + SecondsToSettle +
                            (battles > 0 ? SecondsToJoinBattle : 0)};
    std::deque<Duelist> duelists;
    for (const Wire::Auth& account : duelistAccounts) {
        duelists.emplace_back(server.Host(), account);
    }
    std::deque<LoadCaptain> captains;
    const int traders = count - battles;
    double nextCount = results.from;
    while (Now() < results.from + seconds) {
        while (Count(captains) <
               Min(traders, CeilToInt(traders * (Now() - began) / SecondsToSignIn))) {
            captains.emplace_back(server.Host(), Count(captains));
        }
        for (LoadCaptain& captain : captains) {
            captain.Update(results);
        }
        for (Duelist& duelist : duelists) {
            duelist.Update(results);
        }
        if (battles > 0 && Now() >= nextCount) {
            nextCount += 1;
            results.liveEachSecond.push_back(
                static_cast<int>(std::ranges::count_if(duelists, &Duelist::Fighting)));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }

    std::size_t unanswered = 0;
    for (const LoadCaptain& captain : captains) {
        unanswered += captain.Unanswered();
    }
    Report(results, seconds, unanswered);
    std::cout << Format("server's peak memory: {0} MB\n", PeakMegabytes(server.Id()));
    server.Stop();
    const std::string output = server.Output();
    std::cout << Split(TrimEnd(output), '\n').back() << '\n';
}

}  // namespace
}  // namespace Korvane

int main(int argc, char** argv) {
    using namespace Korvane;

    int captains = 200;
    int battles = 0;
    int seconds = 30;
    CLI::App commandLine("Measures a server of its own under load.", "bench_load");
    commandLine.add_option("--captains", captains)->check(CLI::Range(1, MostCaptains));
    commandLine.add_option("--battles", battles)->check(CLI::Range(0, MostBattles));
    commandLine.add_option("--seconds", seconds)->check(CLI::Range(1, MostSeconds));
    if (const auto exitCode = ParseCommandLine(commandLine, argc, argv)) return *exitCode;
    if (battles > captains) {
        std::cerr << "--battles may be at most --captains\n";
        return 1;
    }
    Run(captains, battles, seconds);
}
