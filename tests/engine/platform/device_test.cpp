#include "engine/platform/device.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace Korvane {
namespace {

// A bug report names the processor's clock in megahertz wherever the system tells it: a frequency
// driver where there is one, else the clock that the kernel measured, as in a virtual machine.
TEST(Device, ReportsTheProcessorsClockWhereverTheSystemTellsIt) {
    const bool driver = std::filesystem::exists("/sys/devices/system/cpu/cpu0/cpufreq");
    std::stringstream cpuinfo;
    cpuinfo << std::ifstream("/proc/cpuinfo").rdbuf();
    const bool measured = cpuinfo.str().find("cpu MHz") != std::string::npos;
    if (!driver && !measured) GTEST_SKIP() << "This system tells no processor clock.";
    EXPECT_GT(Device::ProcessorMegahertz(), 100);
    EXPECT_LT(Device::ProcessorMegahertz(), 10'000);
}

}  // namespace
}  // namespace Korvane
