// Starts a server on loopback, signs captains in, and has each act once a second: half of them
// trade in their capitals, and half sail about off them. Needs the targets `ellowmere-server` and
// `baked`.
//
//   bench_load [--captains N] [--seconds N]
#include "core/clock.h"
#include "core/command_line.h"
#include "core/format.h"
#include "core/random.h"
#include "core/text.h"
#include "model/career.h"
#include "net/websocket_client.h"
#include "protocol/port_lines.h"
#include "support/server_process.h"

#include <CLI/CLI.hpp>

#include <fstream>
#include <iostream>
#include <thread>

namespace Korvane {
namespace {

constexpr int MostCaptains = 2000;
constexpr int MostSeconds = 600;
constexpr double SecondsToSignIn = 10;  // for all of them; those steps count too
constexpr double SecondsToSettle = 3;

double Now() {
    return Clock::System().Seconds();
}

struct Results {
    double from = 0;  // what was asked before this time does not count
    std::vector<double> answerMs;
    int refused = 0;
    int dropped = 0;
    std::int64_t bytes = 0;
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

int PeakMegabytes(pid_t process) {
    constexpr std::string_view Key = "VmHWM:";
    std::ifstream status(Format("/proc/{0}/status", process));
    for (std::string word; status >> word && word != Key;) {
    }
    int kilobytes = 0;
    status >> kilobytes;
    return kilobytes / 1024;
}

void Report(Results& results, int seconds, std::size_t unanswered) {
    std::vector<double>& times = results.answerMs;
    std::ranges::sort(times);
    const auto at = [&](double share) { return times.at(FloorToInt(share * (Count(times) - 1))); };
    std::cout << Format(
        "{0} answers ({1} refusals): median {2:0} ms, 99th percentile {3:0} ms, worst {4:0} ms\n"
        "{5} still unanswered, {6} connections dropped, {7:0.0} MB a second sent\n",
        Count(times), results.refused, at(0.5), at(0.99), at(1), unanswered, results.dropped,
        results.bytes / 1e6 / seconds);
}

void Run(int count, int seconds) {
    ServerProcess server;
    const Stopwatch starting;
    server.Start();
    std::cout << Format("start-up: {0:0} ms\n", starting.Milliseconds());

    const double began = Now();
    Results results{.from = began + SecondsToSignIn + SecondsToSettle};
    std::deque<LoadCaptain> captains;
    while (Now() < results.from + seconds) {
        while (Count(captains) < Min(count, CeilToInt(count * (Now() - began) / SecondsToSignIn))) {
            captains.emplace_back(server.Host(), Count(captains));
        }
        for (LoadCaptain& captain : captains) {
            captain.Update(results);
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
    int seconds = 30;
    CLI::App commandLine("Measures a server of its own under load.", "bench_load");
    commandLine.add_option("--captains", captains)->check(CLI::Range(1, MostCaptains));
    commandLine.add_option("--seconds", seconds)->check(CLI::Range(1, MostSeconds));
    if (const auto exitCode = ParseCommandLine(commandLine, argc, argv)) return *exitCode;
    Run(captains, seconds);
}
