// The world's step while captains are online and live battles of 20 against 20 are fought: the
// server in this process, on the real clock, its turns on the shared pool of workers. Each
// battle's client closes a turn as soon as its segment has come and `--close-after` seconds have
// passed, which fights turns far closer together than play would. A segment is ready in time when
// it comes within the 5 s between a turn's close and its playing. Needs the target `baked`.
//
//   bench_live_battles [--captains 200] [--battles 10] [--seconds 60] [--close-after 1]
#include "core/clock.h"
#include "core/command_line.h"
#include "core/files.h"
#include "core/format.h"
#include "core/log.h"
#include "core/maths.h"
#include "protocol/battle_lines.h"
#include "server/game_server.h"
#include "server/pace.h"
#include "support/baked_chart.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <map>
#include <thread>

namespace Korvane {
namespace {

using Kind = Net::ServerEvent::Kind;

double Now() {
    return Clock::System().Seconds();
}

// One battle as its client sees it. `closeAt` holds a time only while a segment has come and its
// turn is still to be closed; sending the orders or the end of the battle empties it.
struct Arena {
    std::optional<double> closeAt;
    int segments = 0;
    double closedAt = 0;
    std::vector<double> readyS;  // from a turn's close to its segment
    bool done = false;
};

// Takes a copy, since it sorts. The index is rounded down and held to the last value: of 10
// values, 0.5 picks index 5, the upper of the middle two, and 1 would give 10 and so picks index
// 9, the largest. No values give 0, as with `--battles 0`.
double Percentile(std::vector<double> values, double share) {
    if (values.empty()) return 0;
    std::ranges::sort(values);
    return values[std::min(values.size() - 1, static_cast<size_t>(share * values.size()))];
}

}  // namespace
}  // namespace Korvane

int main(int argc, char** argv) {
    using namespace Korvane;
    int captains = 200;
    int battles = 10;
    double seconds = 60;
    double closeAfter = 1;
    CLI::App commandLine("Times the world's step beside live battles.", "bench_live_battles");
    commandLine.add_option("--captains", captains)->check(CLI::Range(0, 1000));
    commandLine.add_option("--battles", battles)->check(CLI::Range(0, 16));
    commandLine.add_option("--seconds", seconds)->check(CLI::Range(5.0, 600.0));
    commandLine.add_option("--close-after", closeAfter)->check(CLI::Range(0.0, 25.0));
    if (const auto exitCode = ParseCommandLine(commandLine, argc, argv)) return *exitCode;
    Log::SetConsoleLevel(Log::Level::Error);

    const TempFolder folder;
    std::map<Net::ConnectionId, std::string> accounts;  // "id|secret" of each captain
    std::map<Net::ConnectionId, Arena> arenas;
    // Declared after the folder and both maps, because its database lies in the one and its outlet
    // writes to the others; they must outlive it.
    std::optional<Server::GameServer> server;
    server.emplace(Server::RealmOptions{.chart = BakedChart(),
                                        .databaseFile = folder.Root() / Server::Store::FileName},
                   Server::Outlet{[&](Net::ConnectionId id, const std::string& text) {
                                      if (text.starts_with("acct|")) accounts[id] = text.substr(5);
                                      // Captains have no entry here, so of their messages only the
                                      // account line is used.
                                      const auto arena = arenas.find(id);
                                      if (arena == arenas.end()) return;
                                      if (text.starts_with("bseg|")) {
                                          Arena& battle = arena->second;
                                          // The first segment opens the battle and answers no
                                          // close, so it gives no sample: four segments give three
                                          // times.
                                          if (battle.segments > 0)
                                              battle.readyS.push_back(Now() - battle.closedAt);
                                          ++battle.segments;
                                          battle.closeAt = Now() + closeAfter;
                                      } else if (text.starts_with("bdone|")) {
                                          // With the pending close dropped, the loop below sends
                                          // no more orders to a battle that has ended.
                                          arena->second.done = true;
                                          arena->second.closeAt.reset();
                                      }
                                  },
                                  [](Net::ConnectionId) {}});
    const auto say = [&](Net::ConnectionId id, std::string line) {
        server->Handle({Kind::Message, id, std::move(line)});
    };

    Net::ConnectionId last = 0;
    for (int i = 0; i < captains; ++i) {
        // Dividing by 250 keeps each captain's address distinct and its parts in range: captain
        // 260 gets 1 and 10 as the last two.
        server->Handle({Kind::Opened, ++last, Format("10.1.{0}.{1}", i / 250, i % 250)});
        say(last, "reg|253");
        // The outlet must have stored the account by the time the `reg` call returns, since `at`
        // throws if it is absent. Registration therefore has to come first.
        say(last, "auth|253|" + accounts.at(last));
        say(last, "hello|Captain|portuguese|2");
        say(last, Format("start|portuguese||Captain {0}|0", i));
    }
    for (int i = 0; i < battles; ++i) {
        server->Handle({Kind::Opened, ++last, Format("10.2.0.{0}", i)});
        // Creates the entry before the battle's first message, as the outlet ignores connections
        // that it does not find in the map.
        arenas[last];
        say(last, "arena_hello|253");
        say(last, "arena_start|5");
    }

    std::vector<double> stepMs;
    const double start = Now();
    // `due` advances by a fixed step from the start, not from the end of the last step. After a
    // slow step the next ones follow without sleeping until the schedule is caught up.
    for (double due = start; Now() < start + seconds; due += Server::StepSeconds) {
        while (Now() < due)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        for (auto& [id, battle] : arenas) {
            if (!battle.closeAt || Now() < *battle.closeAt) continue;
            // Cleared and stamped before the orders are sent, so that a segment handed over during
            // that call would be measured from this close and its new `closeAt` would not be
            // wiped.
            battle.closeAt.reset();
            battle.closedAt = Now();
            // The count of segments received serves as the turn's number, so the orders after the
            // first segment carry 1.
            say(id, Format("bact|{0}|0|hold course", battle.segments));
        }
        // Started after the orders are handed in, so `stepMs` covers `Step` alone and not the
        // handling of those lines.
        const Stopwatch stepping;
        server->Step();
        stepMs.push_back(stepping.Milliseconds());
    }

    // The samples of all battles are pooled, so a battle that fought more turns weighs more in the
    // percentiles.
    std::vector<double> readyS;
    int finished = 0;
    int segments = 0;
    for (const auto& [id, battle] : arenas) {
        readyS.insert(readyS.end(), battle.readyS.begin(), battle.readyS.end());
        finished += battle.done;
        segments += battle.segments;
    }
    const double late = static_cast<double>(
        std::ranges::count_if(readyS, [](double s) { return s > Server::BattlePace::CloseS; }));
    std::cout << Format(
        "{0} captains, {1} battles of 20 v 20 ({2} ended), {3} segments in {4:0} s on {5} "
        "threads\n"
        "step ms: median {6:0.0}, p95 {7:0.0}, max {8:0.0} over {9} steps\n"
        "segment after its turn's close, s: median {10:0.000}, p95 {11:0.000}, max {12:0.000}; "
        "{13} later than {14:0} s\n",
        captains, battles, finished, segments, seconds, std::thread::hardware_concurrency(),
        Percentile(stepMs, 0.5), Percentile(stepMs, 0.95), Percentile(stepMs, 1), stepMs.size(),
        Percentile(readyS, 0.5), Percentile(readyS, 0.95), Percentile(readyS, 1), late,
        Server::BattlePace::CloseS);
    server.reset();
    return 0;
}
