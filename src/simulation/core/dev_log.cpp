/*
 * Sums up the world for developers, first as two log lines, then as three text files. WriteDevLog
 * reads the shipping statistics, the captains and the zones without changing them, and each call
 * replaces the files with the current state.
 */
#include "simulation/core/dev_log.h"

#include "core/files.h"
#include "core/log.h"
#include "simulation/core/world_sim.h"
#include "simulation/shipping/shipping_state.h"
#include "simulation/shipping/voyage_report.h"

namespace Korvane {

namespace {

void LogPirates(const ShippingStatistics& stats) {
    Log::Info(
        "[Pirates] attacks {0}, ransoms {1}, left {2}, with allies {3}, plundered {4}; navy "
        "fights {5}: won {6}, lost {7}, drawn {8}, pirates destroyed {9}",
        stats.pirateAttacks, stats.pirateRansoms, stats.pirateEscapes, stats.pirateAllyBattles,
        stats.pirateLoot, stats.navyFights, stats.navyWins, stats.navyLosses, stats.navyDraws,
        stats.piratesDestroyed);
}

// Counts only captains run by the computer, each under one of three headings, while their gold is
// added up whatever they are doing.
void LogBots(const WorldSim& sim) {
    int atSea = 0;
    int inPort = 0;
    int waiting = 0;
    std::int64_t gold = 0;
    for (const CaptainPtr& captain : sim.Captains) {
        if (!captain->isBot) continue;
        gold += captain->gold;
        if (captain->state == CaptainState::Sailing) {
            ++atSea;
        } else {
            // Every bot that neither sails nor waits for a route counts as being in port, whatever
            // its exact state.
            ++(captain->state == CaptainState::WaitRoute ? waiting : inPort);
        }
    }
    const ShippingStatistics& stats = sim.shipping->stats;
    Log::Info(
        "[Bots] at sea {0}, in ports {1}, awaiting route {2}; voyages {3}, arrivals {4}, "
        "bots' gold {5}",
        atSea, inPort, waiting, stats.voyages, stats.arrivals, gold);
}

// The figures are running totals as they stand in the statistics, not the change since the last
// report.
std::string PirateReport(const WorldSim& sim) {
    const ShippingStatistics& stats = sim.shipping->stats;
    return Format(
        "day {0:0.0}: attacks {1}, ransoms {2}, escapes {3}, battles with allies {4}, "
        "plundered {5}; navy fights {6}: won {7}, lost {8}, drawn {9}, pirates destroyed "
        "{10}, escorts {11}\n{12}\n",
        Now(sim), stats.pirateAttacks, stats.pirateRansoms, stats.pirateEscapes,
        stats.pirateAllyBattles, stats.pirateLoot, stats.navyFights, stats.navyWins,
        stats.navyLosses, stats.navyDraws, stats.piratesDestroyed, stats.escorts,
        sim.zones.Report());
}

}  // namespace

void WriteDevLog(const WorldSim& sim) {
    LogPirates(sim.shipping->stats);
    LogBots(sim);
    // The folder must be set before the call, since value() throws on an empty optional, and does
    // so outside the try block.
    const Path folder = sim.devLogFolder.value();
    try {
        WriteFileAtomic(folder / "pirates.txt", PirateReport(sim));
        WriteFileAtomic(folder / "voyages.txt", VoyReport(sim));
        WriteFileAtomic(folder / "seaplan.txt", SeaPlanReport(sim));
    } catch (const FileError& error) {
        Log::WarnOnce("[Bots] {0}", error.what());
    }
}

}  // namespace Korvane
