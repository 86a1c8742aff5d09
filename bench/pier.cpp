// Measures whether a captain who asks for voyage after voyage at the pier holds up another
// player. It starts a server on loopback in January, when the seas south of the Channel are
// dangerous, with an English captain docked in London and a Portuguese one in Lisbon. The
// Portuguese trades throughout, one action every 200 ms: by turns he buys a fish and sells a cask
// of the wine in his hold, so that the hold stays as full (Lisbon sells its fish and does not buy
// it back). For the calm phase the Englishman only lies at the pier; in the flood he sends `sail|`
// to one far port after another, each as soon as the last was answered: by the dangerous waves'
// question, or by a toast with no question after it. He never gives his word, so his fleet should
// stay docked. It prints the trader's answer times in each phase (median, 99th percentile,
// worst), the pier's answers and their times, whether the fleet stayed in London, and the
// server's summary of its steps. Needs the targets `ellowmere-server` and `baked`. The server is
// the one in the `bin/` beside this program's folder, so each build folder's bench measures that
// build's server; the default run takes under a minute.
//
//   bench_pier [--calm-seconds N] [--flood-seconds N]
#include "core/clock.h"
#include "core/command_line.h"
#include "core/format.h"
#include "core/text.h"
#include "protocol/action_lines.h"
#include "protocol/notice_lines.h"
#include "protocol/snapshot_line.h"
#include "support/percentile.h"
#include "support/scene.h"
#include "support/scene_connection.h"
#include "support/scoped_environment.h"
#include "support/server_process.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <map>
#include <thread>

namespace Korvane {
namespace {

constexpr int MostSeconds = 600;
constexpr double SecondsToSignIn = 10;
constexpr double SecondsToSettle = 3;  // once both play, before the calm is timed
constexpr double SecondsForLastAnswers = 2;
// A toast that no question follows within this tells of a voyage that will not be asked about.
constexpr double SecondsForAQuestion = 1;
constexpr double TradeEveryS = 0.2;

constexpr std::string_view Harbour = "londres";
// Every port that a fleet out of London in January reaches only across dangerous seas, the
// farthest first; those of the Indies and the Americas are the dearest plans. The nearer ones are
// left out, for some of them are safe even now (Reval), and the fleet would sail.
constexpr std::string_view FarPorts =
    "ambon makassar nagasaki hirado manila brunei ningbo quanzhou bantam macau guangzhou "
    "malaca valparaiso ayutthaya aceh acapulco buenos_aires veracruz callao paita chittagong "
    "campeche trujillo colombo panama nombre_dios masulipatnam santos havana cochin rio "
    "calicut cartagena santa_marta st_augustine santa_elena goa santiago_cuba sofala surat "
    "mozambique diu santo_domingo cumana salvador san_juan kilwa zanzibar tadoussac olinda "
    "mombasa muscat luanda ormuz aden red_bay placentia stjohns basra sao_zovu jeddah elmina "
    "cabo_verde beirut famagusta alexandria constantinopla smyrna angra candia las_palmas "
    "salonica funchal tripoli malta ragusa palermo tunis napoli ceuta lisboa sevilla argel "
    "venezia genova barcelona marsella";

double Now() {
    return Clock::System().Seconds();
}

enum class Phase { Calm, Flood };
constexpr std::array PhaseNames{"calm", "flood"};

// When each phase begins, and when the flood ends; unknown until both captains play.
struct Phases {
    std::optional<double> calm;
    int calmSeconds = 0;
    int floodSeconds = 0;

    double Flood() const { return *calm + calmSeconds; }
    double End() const { return Flood() + floodSeconds; }
    bool Flooding(double at) const { return calm && at >= Flood() && at < End(); }
    // Nothing outside both.
    std::optional<Phase> Of(double at) const {
        if (!calm || at < *calm || at >= End()) return std::nullopt;
        return at < Flood() ? Phase::Calm : Phase::Flood;
    }
};

struct TradeAnswers {
    std::vector<double> ms;
    int refused = 0;
};

// Trades at his pier, an action every 200 ms, from the moment he plays until the flood ends. His
// hold's wine lasts some 80 s.
class Trader {
public:
    Trader(const std::string& host, const Wire::Auth& account) : connection(host, account) {}

    void Update(const Phases& phases) {
        dropped |= connection.Poll([&](std::string_view text, double arrivedAt) {
            const Wire::Fields line(text);
            if (line[0] == Wire::Snapshot::Key && !nextTrade) nextTrade = arrivedAt;
            if (const std::optional<Wire::Result> result = Wire::Read<Wire::Result>(line)) {
                Answered(*result, arrivedAt, phases);
            }
        });
        const double now = Now();
        if (nextTrade && now >= *nextTrade && (!phases.calm || now < phases.End())) {
            *nextTrade += TradeEveryS;
            Trade();
        }
    }

    bool Playing() const { return nextTrade.has_value(); }
    int Unanswered() const { return Count(askedAt); }
    bool Dropped() const { return dropped; }
    const TradeAnswers& Of(Phase phase) const { return answers.at(static_cast<int>(phase)); }

private:
    void Trade() {
        ++trades;
        askedAt[trades] = Now();
        connection.Send(trades % 2 == 1 ? Format("act|{0}|Buy|fish|1", trades)
                                        : Format("act|{0}|Sell|wine|1", trades));
    }

    void Answered(const Wire::Result& result, double arrivedAt, const Phases& phases) {
        const auto asked = askedAt.extract(result.seq);
        if (asked.empty()) return;
        const std::optional<Phase> phase = phases.Of(asked.mapped());
        if (!phase) return;
        TradeAnswers& those = answers.at(static_cast<int>(*phase));
        those.ms.push_back((arrivedAt - asked.mapped()) * 1000);
        those.refused += !result.error.empty();
    }

    SceneConnection connection;
    std::optional<double> nextTrade;
    std::int64_t trades = 0;
    std::map<std::int64_t, double> askedAt;  // by the action's number
    std::array<TradeAnswers, PhaseNames.size()> answers;
    bool dropped = false;
};

// Lies at the London pier, and in the flood asks there for one far voyage after another.
class PierCaptain {
public:
    PierCaptain(const std::string& host, const Wire::Auth& account) : connection(host, account) {}

    void Update(const Phases& phases) {
        dropped |= connection.Poll([&](std::string_view text, double arrivedAt) {
            Read(Wire::Fields(text), arrivedAt, phases);
        });
        const double now = Now();
        if (askedAt && toastedAt && now >= *toastedAt + SecondsForAQuestion) {
            ++toldAlone;
            Answered(*toastedAt);
        }
        if (!askedAt && phases.Flooding(now)) Ask();
    }

    bool Playing() const { return dock.has_value(); }
    bool Dropped() const { return dropped; }

    void Report() const {
        std::cout << Format(
            "the pier: {0} sails asked, {1} answered by the waves' question and {2} by a toast "
            "alone; "
            "answered in {3:0} ms at the median, {4:0} ms at the 99th percentile, {5:0} ms at "
            "worst\n",
            sails, Count(answerMs) - toldAlone, toldAlone, Percentile(answerMs, 0.5),
            Percentile(answerMs, 0.99), Percentile(answerMs, 1));
        std::cout << (leftHarbour ? Format("his fleet left London; it lies now at \"{0}\"\n",
                                           dock.value_or(""))
                                  : std::string("his fleet stayed docked in London\n"));
    }

private:
    void Read(const Wire::Fields& line, double arrivedAt, const Phases& phases) {
        if (line[0] == Wire::Snapshot::Key) {
            dock = Wire::Snapshot::Read(line).value().status.dock;
            leftHarbour |= phases.calm && arrivedAt >= phases.Flood() && dock != Harbour;
        }
        if (!askedAt) return;
        if (line[0] == Wire::Warning::Key) return Answered(arrivedAt);
        if (line[0] == Wire::Toast::Key && !toastedAt) toastedAt = arrivedAt;
    }

    void Ask() {
        askedAt = Now();
        connection.Send(Format("sail|{0}", ports.at(sails % ports.size())));
        ++sails;
    }

    void Answered(double at) {
        answerMs.push_back((at - *askedAt) * 1000);
        askedAt.reset();
        toastedAt.reset();
    }

    SceneConnection connection;
    const std::vector<std::string_view> ports = Split(FarPorts, ' ');
    std::optional<std::string> dock;  // empty at sea; unknown before the first snapshot
    std::optional<double> askedAt;
    std::optional<double> toastedAt;
    int sails = 0;
    int toldAlone = 0;
    std::vector<double> answerMs;
    bool leftHarbour = false;
    bool dropped = false;
};

void ReportTrade(const Trader& trader, const Phases& phases) {
    for (const Phase phase : {Phase::Calm, Phase::Flood}) {
        const TradeAnswers& answers = trader.Of(phase);
        const int seconds = phase == Phase::Calm ? phases.calmSeconds : phases.floodSeconds;
        std::cout << Format(
            "the trader, {0} ({1} s): {2} answers ({3} refused), {4:0} ms at the median, {5:0} "
            "ms at the 99th percentile, {6:0} ms at worst\n",
            PhaseNames.at(static_cast<int>(phase)), seconds, Count(answers.ms), answers.refused,
            Percentile(answers.ms, 0.5), Percentile(answers.ms, 0.99), Percentile(answers.ms, 1));
    }
}

void Run(Phases phases) {
    // The month that the world's clock shows; January makes the voyages south dangerous.
    const ScopedEnvironment january("ELLOWMERE_SEASON", "1");
    ServerProcess server;
    const Wire::Auth pierAccount = PrepareScene(
        server.Folder(), R"({"name": "Tom Pier", "nation": "english", "port": "londres"})");
    const Wire::Auth traderAccount = PrepareScene(
        server.Folder(),
        R"({"name": "Ana Trade", "port": "lisboa", "captain": {"cargo": {"wine": 200}}})");
    const Stopwatch starting;
    server.Start();
    std::cout << Format("start-up: {0:0} ms\n", starting.Milliseconds());

    Trader trader(server.Host(), traderAccount);
    PierCaptain captain(server.Host(), pierAccount);
    const double began = Now();
    while (!phases.calm || Now() < phases.End() + SecondsForLastAnswers) {
        trader.Update(phases);
        captain.Update(phases);
        if (!phases.calm && trader.Playing() && captain.Playing()) {
            phases.calm = Now() + SecondsToSettle;
        }
        if (!phases.calm && Now() > began + SecondsToSignIn) {
            throw std::runtime_error("The captains did not sign in: " + server.Output());
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    ReportTrade(trader, phases);
    captain.Report();
    std::cout << Format(
        "{0} trades unanswered; {1}\n", trader.Unanswered(),
        trader.Dropped() || captain.Dropped() ? "a connection dropped" : "no connection dropped");
    server.Stop();
    std::cout << Split(TrimEnd(server.Output()), '\n').back() << '\n';
}

}  // namespace
}  // namespace Korvane

int main(int argc, char** argv) {
    using namespace Korvane;

    Phases phases{.calmSeconds = 20, .floodSeconds = 30};
    CLI::App commandLine("Times one captain's trade while another asks at the pier.", "bench_pier");
    commandLine.add_option("--calm-seconds", phases.calmSeconds)->check(CLI::Range(1, MostSeconds));
    commandLine.add_option("--flood-seconds", phases.floodSeconds)
        ->check(CLI::Range(1, MostSeconds));
    if (const auto exitCode = ParseCommandLine(commandLine, argc, argv)) return *exitCode;
    try {
        Run(phases);
    } catch (const std::exception& failure) {
        std::cerr << failure.what() << '\n';
        return 1;
    }
}
