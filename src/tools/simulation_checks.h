// The developer's keys for the simulation's checks.
#pragma once

namespace Korvane {

struct TestRun;

// Each failed case at error level, then the summary line.
void LogSelfTest(const TestRun& run);
void InstallSimulationChecks();

}  // namespace Korvane
