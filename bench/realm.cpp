// The world's step without sockets, on a clock of its own: captains sign up and act as those of
// bench_load do, one action a second each, but every line arrives in the step that the script
// gives it, so that two runs do the same work. Under callgrind, with `--workers 0`, it counts the
// step's own instructions; `--sent FILE` keeps everything that the players were told, so that two
// builds can be compared line by line, and `--saved FILE` a copy of the world's file once all is
// saved, to compare what they keep. Needs the target `baked`.
//
//   bench_realm [--captains N] [--seconds N] [--workers N] [--sent FILE] [--saved FILE]
#include "core/clock.h"
#include "core/command_line.h"
#include "core/format.h"
#include "core/random.h"
#include "core/text.h"
#include "model/career.h"
#include "protocol/port_lines.h"
#include "server/game_server.h"
#include "server/pace.h"
#include "support/baked_chart.h"

#include <CLI/CLI.hpp>

#include <ctime>
#include <fstream>
#include <iostream>

namespace Korvane {
namespace {

using Kind = Net::ServerEvent::Kind;

constexpr int MostCaptains = 2000;
constexpr int SecondsToSignIn = 5;

double ThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// One of bench_load's captains: half trade in their capitals, half sail about off them.
struct Captain {
    int number = 0;
    Random random;
    std::vector<std::string> goods;
    bool begun = false;
    std::int64_t actions = 0;

    bool Sails() const { return number % 2 == 1; }
};

class Run {
public:
    Run(int captainCount, int workers, const std::string& sentFile) {
        if (!sentFile.empty()) sent.emplace(sentFile);
        server.emplace(Server::RealmOptions{.chart = BakedChart(),
                                            .databaseFile = folder / Server::Store::FileName,
                                            .clock = &clock,
                                            .routeSearches = &TaskPool::Inline(),
                                            .battleTurns = &TaskPool::Inline(),
                                            .workerCount = workers},
                       Server::Outlet{[this](Net::ConnectionId id, std::string text) {
                                          told.emplace_back(id, std::move(text));
                                      },
                                      [](Net::ConnectionId) {}});
        for (int number = 0; number < captainCount; ++number) {
            captains.push_back({.number = number, .random = Random(number)});
        }
    }

    // Every captain asks for an account, one step in twenty of them.
    void SignUp() {
        for (int step = 0; step < SecondsToSignIn * Server::StepsPerSecond; ++step) {
            for (Captain& captain : captains) {
                if (captain.number % (SecondsToSignIn * Server::StepsPerSecond) != step) continue;
                const Net::ConnectionId id = captain.number + 1;
                server->Handle({Kind::Opened, id, "127.0.0.1"});
                Say(id, "reg|253");
            }
            Step();
        }
    }

    // Each captain acts once a second, in the step of his number. Kept out of line, so that
    // callgrind can count it alone (`--toggle-collect` on it).
    [[gnu::noinline]] void Play(int seconds, std::vector<double>& stepMs, double& cpuMs) {
        const double cpuBefore = ThreadCpuMs();
        for (int step = 0; step < seconds * Server::StepsPerSecond; ++step) {
            for (Captain& captain : captains) {
                if (captain.begun &&
                    captain.number % Server::StepsPerSecond == step % Server::StepsPerSecond) {
                    Act(captain);
                }
            }
            const Clock& wall = Clock::System();
            const double before = wall.Seconds();
            Step();
            stepMs.push_back((wall.Seconds() - before) * 1000);
        }
        cpuMs = ThreadCpuMs() - cpuBefore;
    }

    // Saves everything, as a stop does, and copies the world's file.
    void Keep(const Path& copy) {
        if (!server->SaveAll()) throw std::runtime_error("The world could not be saved.");
        server.reset();
        std::filesystem::copy_file(folder / Server::Store::FileName, copy,
                                   std::filesystem::copy_options::overwrite_existing);
    }

private:
    void Say(Net::ConnectionId id, std::string line) {
        server->Handle({Kind::Message, id, std::move(line)});
        Answer();
    }

    void Step() {
        clock.Advance(Server::StepSeconds);
        server->Step();
        Answer();
    }

    // Reads what the server sent, as bench_load's captains do, and answers it.
    void Answer() {
        while (!told.empty()) {
            std::vector<std::pair<Net::ConnectionId, std::string>> reading = std::move(told);
            told.clear();
            for (const auto& [id, text] : reading) {
                if (sent && !text.starts_with("acct|")) *sent << id << '\t' << text << '\n';
                Read(captains[id - 1], id, text);
            }
        }
    }

    void Read(Captain& captain, Net::ConnectionId id, const std::string& text) {
        if (text.starts_with("acct|")) {
            server->Handle({Kind::Message, id, "auth|253|" + text.substr(5)});
            const std::string_view nation = Career::Crowns[captain.number % Career::Crowns.size()];
            server->Handle(
                {Kind::Message, id, Format("start|{0}||Captain {1}|0", nation, captain.number)});
        } else if (text.starts_with("state|") && !captain.begun) {
            captain.begun = true;
            if (captain.Sails()) server->Handle({Kind::Message, id, "leave"});
            for (const std::string_view line : Split(text, '\n')) {
                for (const Wire::Quote& quote :
                     Wire::Read<Wire::Market>(line).value_or(Wire::Market()).quotes) {
                    if (quote.limit->most > 0 && quote.buy < 100)
                        captain.goods.push_back(quote.good);
                }
            }
        }
    }

    void Act(Captain& captain) {
        const Net::ConnectionId id = captain.number + 1;
        ++captain.actions;
        if (captain.actions % 2 == 0) Say(id, "ping|0");
        if (!captain.Sails()) {
            if (captain.goods.empty()) return;
            return Say(id, Format("act|{0}|Buy|{1}|1", captain.actions,
                                  captain.random.Pick(captain.goods)));
        }
        Say(id, "mode|1");
        Say(id, Format("turn|{0:0.##}", captain.random.Range(-1, 1)));
        Say(id, Format("act|{0}|SetCrewPreset|0|{1}", captain.actions, captain.actions % 4));
    }

    TempFolder folder;
    ManualClock clock;
    std::vector<Captain> captains;
    std::vector<std::pair<Net::ConnectionId, std::string>> told;
    std::optional<std::ofstream> sent;
    std::optional<Server::GameServer> server;
};

double Percentile(std::vector<double> values, double share) {
    if (values.empty()) return 0;
    std::ranges::sort(values);
    return values[Min(Count(values) - 1, FloorToInt(share * static_cast<double>(values.size())))];
}

}  // namespace
}  // namespace Korvane

int main(int argc, char** argv) {
    using namespace Korvane;

    int captains = 200;
    int seconds = 10;
    int workers = Server::DefaultWorkerCount();
    std::string sentFile;
    std::string savedFile;
    CLI::App commandLine("Steps a world of its own, without sockets.", "bench_realm");
    commandLine.add_option("--captains", captains)->check(CLI::Range(1, MostCaptains));
    commandLine.add_option("--seconds", seconds)->check(CLI::Range(1, 600));
    commandLine.add_option("--workers", workers)->check(CLI::Range(0, 16));
    commandLine.add_option("--sent", sentFile);
    commandLine.add_option("--saved", savedFile);
    if (const auto exitCode = ParseCommandLine(commandLine, argc, argv)) return *exitCode;

    Run run(captains, workers, sentFile);
    run.SignUp();
    std::vector<double> stepMs;
    double cpuMs = 0;
    run.Play(seconds, stepMs, cpuMs);
    std::cout << Format(
        "{0} steps: median {1:0.0} ms, 99th percentile {2:0.0} ms; {3:0.0} ms on a "
        "core a step\n",
        stepMs.size(), Percentile(stepMs, 0.5), Percentile(stepMs, 0.99),
        cpuMs / static_cast<double>(stepMs.size()));
    if (!savedFile.empty()) run.Keep(savedFile);
}
