// The simulation's checks on the developer's keys: F9 runs the self-test, F10 a year's economy
// batch. Both run to the end inside the frame and report to the log.
#include "tools/simulation_checks.h"
#include "core/files.h"
#include "core/log.h"
#include "engine/platform/folders.h"
#include "reports/economy_batch.h"
#include "reports/self_test.h"
#include "simulation/core/world_sim.h"
#include "ui/game/shortcuts.h"

#include <random>

namespace Korvane {
namespace {

constexpr int BatchDays = 360;
constexpr int BatchBots = 150;
constexpr const char* BatchReportFile = "econ_report.txt";

int FreshSeed() {
    return static_cast<int>(std::random_device()() & 0x7fffffff);
}

}  // namespace

void LogSelfTest(const TestRun& run) {
    for (const std::string& name : run.failures) {
        Log::Error("[SELFTEST] FAIL: {0}", name);
    }
    Log::Info("[SELFTEST] OK {0}, failures {1}", run.ok, run.failures.size());
}

void InstallSimulationChecks() {
    GameUI::RunSelfTest.Connect([] { LogSelfTest(SelfTest(FreshSeed())); });
    // On the game's own world, whose markets come back as they were.
    GameUI::RunEconomyBatch.Connect([] {
        if (!WorldSim::I) return;
        const std::string report = RunBatch(*WorldSim::I, BatchDays, BatchBots);
        Log::Info("{0}", report);
        try {
            WriteFileAtomic(Folders::Data() / BatchReportFile, report);
        } catch (const std::exception& error) {
            Log::Warn("[Batch] {0}: {1}", BatchReportFile, error.what());
        }
    });
}

}  // namespace Korvane
