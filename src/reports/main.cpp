// ellowmere-sim: the simulation's self-tests and reports. Each runs in a throw-away world.
#include "core/command_line.h"
#include "core/crash_trace.h"
#include "reports/battle_report.h"
#include "reports/economy_batch.h"
#include "reports/named_reports.h"
#include "reports/sandbox.h"
#include "reports/self_test.h"
#include "reports/sim_bench.h"
#include "simulation/core/world_sim.h"

#include <CLI/CLI.hpp>

#include <iostream>

namespace {

using namespace Korvane;

constexpr int MostDays = 100'000;
constexpr int MostBots = 1'000'000;

// The parser writes straight into these fields, so the object must outlive the parsing. A field
// whose option is not given keeps the default set here.
struct Options {
    int seed = SimSeed;
    std::string reportName;
    ReportOptions report;
    int days = 0;
    int bots = 0;
    std::vector<int> benchSizes{100, 1000, 5000};
    double benchSeconds = 2;
    int scenario = 0;
    std::vector<std::string> orders;
};

CLI::App* AddReport(CLI::App& commandLine, Options& options) {
    CLI::App* command = commandLine.add_subcommand("report", "Print a report, or every one");
    // The name may be left out; it then stays empty, which PrintReports takes as a call for every
    // report. An unknown name is already refused while parsing, before any world is made.
    command->add_option("NAME", options.reportName)->check(CLI::IsMember(ReportNames()));
    // The range is one of doubles so that part of a day, such as 0.5, is accepted; the batch takes
    // whole days.
    command->add_option("--days", options.report.days, "Game days that a living world runs first")
        ->check(CLI::Range(0.0, double{MostDays}))
        ->capture_default_str();
    command->add_option("--classes", options.report.classes, "The ships of the route study");
    command->add_option("--logs", options.report.devLogFolder, "Keep that world's logs here")
        ->option_text("DIR");
    return command;
}

CLI::App* AddBatch(CLI::App& commandLine, Options& options) {
    CLI::App* command = commandLine.add_subcommand("batch", "Measure the trading economy");
    command->add_option("DAYS", options.days)->required()->check(CLI::Range(0, MostDays));
    command->add_option("BOTS", options.bots)->required()->check(CLI::Range(0, MostBots));
    return command;
}

CLI::App* AddBench(CLI::App& commandLine, Options& options) {
    CLI::App* command = commandLine.add_subcommand("bench", "Measure the speed of the traders");
    // Numbers given here replace the default sizes and are not added to them.
    command->add_option("BOTS", options.benchSizes)->check(CLI::Range(0, MostBots));
    command->add_option("--seconds", options.benchSeconds, "For each number of bots")
        ->check(CLI::NonNegativeNumber);
    return command;
}

CLI::App* AddBattle(CLI::App& commandLine, Options& options) {
    CLI::App* command = commandLine.add_subcommand("battle", "Print the segments of a battle");
    command->add_option("SCENARIO", options.scenario, "1 to 6")->required();
    // Each --order takes one value, so several lines need the option repeated, and a SCENARIO that
    // follows is not taken for another order.
    command->add_option("--order", options.orders, "A bc_cmd line to begin with")
        ->allow_extra_args(false);
    return command;
}

// The text is printed whether or not the run passed; a single failure is enough for the failing
// exit code.
int Conclude(const TestRun& run) {
    std::cout << run.text;
    return run.failures.empty() ? EXIT_SUCCESS : EXIT_FAILURE;
}

// Takes a copy, since it moves the common seed into the report's own options. Without that step
// the reports would run on the seed 0 of ReportOptions and ignore --seed.
void PrintReports(Options options) {
    options.report.seed = options.seed;
    if (!options.reportName.empty()) {
        std::cout << NamedReport(options.reportName, options.report);
        return;
    }
    for (const std::string& name : ReportNames()) {
        // Flushes after each report, so that finished ones can be read while the next still runs,
        // and stay if a later one throws.
        std::cout << "## " << name << '\n' << NamedReport(name, options.report) << std::endl;
    }
}

}  // namespace

int main(int argc, char** argv) {
    TraceFatalSignals();
    Options options;
    CLI::App commandLine("Checks and measures the game's simulation.", "ellowmere-sim");
    // Exactly one subcommand must be given. Fallthrough lets the common option come after it, as
    // in `batch 30 500 --seed 7`; subcommands take this setting over when they are added, so it
    // has to be set first.
    commandLine.require_subcommand(1)->fallthrough();
    commandLine.add_option("--seed", options.seed, "Of the world or the battle")->option_text("N");
    const CLI::App* selftest = commandLine.add_subcommand("selftest", "Check the basic rules");
    const CLI::App* crowntest = commandLine.add_subcommand("crowntest", "Check the crown's law");
    const CLI::App* report = AddReport(commandLine, options);
    const CLI::App* batch = AddBatch(commandLine, options);
    const CLI::App* bench = AddBench(commandLine, options);
    const CLI::App* battle = AddBattle(commandLine, options);
    // A value here means that the program ends now with that code, before any world is made.
    if (const auto exitCode = ParseCommandLine(commandLine, argc, argv)) return *exitCode;

    try {
        // A subcommand converts to true when it was the one parsed, so just one of these branches
        // runs.
        if (*selftest) return Conclude(SelfTest(options.seed));
        if (*crowntest) return Conclude(CrownSelfTest(options.seed));
        if (*report) PrintReports(options);
        if (*batch) {
            Sandbox world(options.seed);
            std::cout << RunBatch(world.sim, options.days, options.bots);
        }
        if (*bench) std::cout << SimBench(options.benchSizes, options.benchSeconds, options.seed);
        // The returned text goes to the error stream, which keeps it apart from what the battle
        // writes to standard output.
        if (*battle)
            std::cerr << FightScenario(options.scenario, options.seed, options.orders, std::cout);
        return EXIT_SUCCESS;
    } catch (const std::exception& failure) {
        std::cerr << failure.what() << '\n';
        return EXIT_FAILURE;
    }
}
