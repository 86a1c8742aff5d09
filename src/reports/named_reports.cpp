/*
 * Finds a report by its name, prepares a world for it and returns its text. The table built by
 * Reports joins each name to a function and to the state of the world that the function needs;
 * NamedReport acts on that state, and ReportNames reads only the names. The table is built anew
 * for each call because some entries carry the caller's options.
 */
#include "reports/named_reports.h"

#include "core/files.h"
#include "core/format.h"
#include "core/scope.h"
#include "quests/discoveries_catalog.h"
#include "reports/assort_report.h"
#include "reports/fund_reports.h"
#include "reports/price_audits.h"
#include "reports/route_study.h"
#include "reports/sandbox.h"
#include "reports/sea_studies.h"
#include "simulation/core/base_prices.h"
#include "simulation/core/funds.h"
#include "simulation/core/inflation.h"
#include "simulation/core/startup.h"
#include "simulation/core/trade_report.h"
#include "simulation/shipping/voyage_report.h"

#include <functional>
#include <stdexcept>

namespace Korvane {
namespace {

// Decides what NamedReport does before writing: a new world is used as the sandbox made it, the
// other kind goes through Init and the asked number of days.
enum class Of { NewWorld, WorldThatHasRun };

// The name is only a view, so it must point to text that outlives the table, as the literals in
// Reports do.
struct Report {
    std::string_view name;
    Of subject;
    std::function<std::string(WorldSim&)> write;
};

// Settles the ports' flags first, as the inflation summary does.
std::string Funds(WorldSim& sim) {
    constexpr int LargestFunds = 10;
    return Format(
        "regions: {0}\nfree capitals: {1}\nnations' capitals: {2}\nport funds {3:0}, treasuries "
        "{4:0}\nlargest funds: {5}\ninflation: {6}",
        RegionFunds(sim), CapitalFunds(sim, true), CapitalFunds(sim, false), PortFundTotal(sim),
        NationTreasuryTotal(sim), PortFundTop(sim, LargestFunds), InflSummary(sim));
}

// The order here is the order in which all reports are printed. The lambdas hold copies of the
// options they use, so the table does not depend on the caller's object staying alive.
std::vector<Report> Reports(const ReportOptions& options) {
    return {
        {"price-audit", Of::NewWorld, PriceAudit},
        {"price-matrix", Of::NewWorld, PriceMatrix},
        {"price-pairs", Of::NewWorld, PricePairs},
        {"assortment", Of::NewWorld, AssortReport},
        {"routes", Of::NewWorld,
         [classes = options.classes](WorldSim& sim) { return RouteStudy(sim, classes); }},
        {"galleys", Of::NewWorld, GalleyCompare},
        {"speeds", Of::NewWorld,
         [folder = options.devLogFolder](WorldSim&) {
             std::string table = SpeedTable();
             // Beside that world's logs, when there are any; a failure to write is no matter.
             if (folder) {
                 try {
                     WriteFileAtomic(std::filesystem::path(*folder) / "speeds.txt", table);
                 } catch (const FileError&) {
                 }
             }
             return table;
         }},
        {"lanes", Of::NewWorld,
         [](WorldSim& sim) {
             // The hops and paths are those of the price model that measures by lanes.
             const ScopedValue byLanes(LanePrice, PriceDistance::LaneByPathDanger);
             // The text is finished while byLanes still lives. LanePrice is shared by the whole
             // process, so a lasting change would reach the reports that are printed after this
             // one.
             return LaneDiag(sim);
         }},
        {"discoveries", Of::NewWorld, [](WorldSim&) { return DiscoveriesCatalog::RegionTable(); }},
        {"trade", Of::WorldThatHasRun, TradeStat},
        {"stock-levels", Of::WorldThatHasRun, StepReport},
        {"needs", Of::WorldThatHasRun, NeedCover},
        {"traffic", Of::WorldThatHasRun, CapitalTraffic},
        {"funds", Of::WorldThatHasRun, Funds},
        {"voyages", Of::WorldThatHasRun, VoyReport},
        {"sea-plans", Of::WorldThatHasRun, SeaPlanReport},
        {"timings", Of::WorldThatHasRun, SecText}};
}

}  // namespace

std::vector<std::string> ReportNames() {
    std::vector<std::string> names;
    for (const Report& report : Reports({})) {
        names.emplace_back(report.name);
    }
    return names;
}

std::string NamedReport(std::string_view name, const ReportOptions& options) {
    const std::vector<Report> reports = Reports(options);
    const auto report = std::ranges::find(reports, name, &Report::name);
    // The name is checked before the sandbox is made, so a wrong one costs no world.
    if (report == reports.end())
        throw std::invalid_argument(Format("No report is called {0}.", name));

    Sandbox world(options.seed);
    if (report->subject == Of::WorldThatHasRun) {
        // The folder is set before Init and Run, so that it is in place for the whole life of the
        // run.
        world.sim.devLogFolder = options.devLogFolder;
        Init(world.sim);
        world.Run(options.days);
    }
    const std::string text = report->write(world.sim);
    // Gives every report a closing line feed without doubling it: the one-line reports have none,
    // the tables bring their own.
    return text.ends_with('\n') ? text : text + "\n";
}

}  // namespace Korvane
